/*
 * Lays a toast over the wrapped page and feeds it from the controller's texts and the mailbox's
 * undo state. The first show that finds a controller connects to its change signal and runs
 * watch() once for what is already set. After that, each change runs watch() again, which hands
 * the toast the current texts and three callbacks that act back on the controller.
 */
#include "notice/notice_toast.h"

#include <QVBoxLayout>

#include "base/detached_task.h"
#include "core/app_controller.h"
#include "mailbox/state/mailbox_state.h"
#include "ui/toast_view.h"

namespace brindle {

NoticeToast::NoticeToast(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_toast(new ToastView(this)) {
    setObjectName(QStringLiteral("notice-toast-scope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The toast is a child of this page, so it goes with it: its timer and all.
    m_toast->raise();
}

void NoticeToast::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times; without this check each show would add a connection, and
    // one change would run watch() repeatedly.
    if (m_controller)
        return;
    m_controller = AppController::of(this);
    if (!m_controller)
        return;
    connect(m_controller, &AppController::changed, this, &NoticeToast::watch);
    watch();
}

void NoticeToast::watch() {
    AppController* controller = m_controller;
    if (!controller)
        return;
    const MailboxState& mailbox = controller->state<MailboxState>();
    // A recorded move whose undo is already running is not offered again.
    const bool undoAvailable = mailbox.lastMoveUndo.has_value() && !mailbox.undoRunning;
    // The callbacks hold a guarded pointer, so one that runs after the controller is destroyed
    // does nothing.
    QPointer<AppController> app(controller);
    auto undo = [app] {
        if (app)
            startDetached(app->state<MailboxState>().undoLastMove(), QStringLiteral("Move undo"));
    };
    auto dropUndoOffer = [app] {
        if (app)
            app->state<MailboxState>().clearUndoOffer();
    };
    auto clearTexts = [app] {
        if (!app)
            return;
        app->errorText.reset();
        app->noticeText.reset();
        app->notify();
    };
    m_toast->follow(controller->errorText, controller->noticeText, undoAvailable, undo,
                    dropUndoOffer, clearTexts);
}

} // namespace brindle
