#include "notify/new_mail_notifier.h"

#include <QDebug>

#include "base/engine_messenger.h"
#include "engine/method_channel.h"

namespace brindle {

namespace {
const char kPopupChannelName[] = "brindle/windows_notification_popup";
}

NewMailNotifier& NewMailNotifier::instance() {
    static NewMailNotifier notifier;
    return notifier;
}

NewMailNotifier::NewMailNotifier() = default;
NewMailNotifier::~NewMailNotifier() = default;

QCoro::Task<> NewMailNotifier::initialize(brindle::engine::Messenger* messenger) {
    if (m_initialized)
        co_return;
    m_initialized = true;
    try {
        auto* target = engineMessenger(messenger);
        if (!target)
            throw std::runtime_error("no engine to carry the popup channel");
        m_popupChannel =
            std::make_unique<brindle::engine::MethodChannel>(target, kPopupChannelName);
        // Clicks on popups come back on this channel; they are routed once messages
        // can be opened from a notification.
        m_popupChannel->setMethodCallHandler(
            [](const brindle::engine::MethodCall&, brindle::engine::MethodChannel::Responder) {});
        m_popupReady = true;
    } catch (const std::exception& error) {
        m_popupReady = false;
        qWarning().noquote() << "Push notification initialization failed: " << error.what();
    }
}

} // namespace brindle
