#include "notify/notification_state.h"

#include "notify/new_mail_notifier.h"

namespace brindle {

NotificationState::NotificationState(AppController& controller)
    : AreaState(controller)
    , notifier(&NewMailNotifier::instance()) {}

} // namespace brindle
