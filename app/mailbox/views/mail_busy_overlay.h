#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// The content panel with, while the mailbox loads, a thin running bar across its top
// edge. The bar lets the pointer through to the panel below.
class MailBusyOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarHeight = 2;

    explicit MailBusyOverlay(QWidget* parent = nullptr);

    // Takes the panel and fills itself with it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    void setBusy(bool busy);
    bool isBusy() const;
    QWidget* bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_content;
    QWidget* m_bar;
};

} // namespace brindle
