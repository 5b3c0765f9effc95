#pragma once

#include <QPointer>
#include <QWidget>

namespace brindle {

class AppController;
class ToastView;

// Wraps a page and shows the controller's status texts over it in the app's toast: the
// error, else the notice, once per setting of a text, after which both are cleared.
// After a queued move the notice offers "실행 취소", which undoes the move; a toast
// that times out drops that offer. Screens never show these texts themselves.
class NoticeToast : public QWidget {
    Q_OBJECT

public:
    explicit NoticeToast(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    ToastView* toast() const { return m_toast; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void watch();

    QWidget* m_child;
    ToastView* m_toast;
    QPointer<AppController> m_controller;
};

} // namespace brindle
