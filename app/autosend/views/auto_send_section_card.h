#pragma once

#include <QWidget>

namespace brindle {

// A framed section of the scheduled-send screen: a header of title, subtitle and an
// optional trailing view, then the child at full width. Without a title only the
// child shows.
class AutoSendSectionCard : public QWidget {
    Q_OBJECT

public:
    AutoSendSectionCard(const QString& title, const QString& subtitle, QWidget* child,
                        QWidget* trailing = nullptr, QWidget* parent = nullptr);

    // The header's title label, or none without a title.
    QWidget* header() const { return m_header; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_header = nullptr;
};

} // namespace brindle
