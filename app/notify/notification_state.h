#pragma once

#include <functional>

#include "base/app_enums.h"
#include "core/area_state.h"

namespace brindle {

class NewMailNotifier;

// This device's new-mail notifications: the notifier and what a notification shows.
class NotificationState : public AreaState {
    Q_OBJECT

public:
    explicit NotificationState(AppController& controller);

    // The process's one notifier, shared with the start-up code; not disposed here.
    NewMailNotifier* notifier;
    bool notificationsEnabled = true;
    bool notificationSound = true;
    bool notifyWhileAppActive = true;
    MailNotificationPreviewMode notificationPreview = MailNotificationPreviewMode::senderAndSubject;
    // Whether the main window has the focus; a test may stand in for the window manager.
    std::function<bool()> mainWindowFocused;
    // The last known permission state.
    PushNotificationPermission notificationPermission = PushNotificationPermission::unavailable;
};

} // namespace brindle
