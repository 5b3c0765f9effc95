#pragma once

#include <QWidget>

namespace brindle {

// Seven still placeholder rows while the first page loads.
class MailListSkeleton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 7;
    static constexpr int kRowHeight = 92;

    explicit MailListSkeleton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "표시할 메일이 없습니다." under a mail glyph.
class MailListEmptyView : public QWidget {
    Q_OBJECT

public:
    explicit MailListEmptyView(QWidget* parent = nullptr);
};

} // namespace brindle
