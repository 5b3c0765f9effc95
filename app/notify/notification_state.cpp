/*
 * Binds the state to the shared notifier and, by default, counts the app as focused while Qt
 * reports a focus window.
 */
#include "notify/notification_state.h"

#include <QGuiApplication>

#include "notify/new_mail_notifier.h"

namespace brindle {

NotificationState::NotificationState(AppController& controller)
    : AreaState(controller)
    , notifier(&NewMailNotifier::instance())
    , mainWindowFocused([] { return QGuiApplication::focusWindow() != nullptr; }) {}

} // namespace brindle
