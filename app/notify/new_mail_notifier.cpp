/*
 * Works out the texts and group key of a new-mail notification and sends them over a method
 * channel that shows the popup. initialize() has to run first: it creates the channel and sets the
 * ready flag, and until then showNewMail() returns without building anything. Both log the
 * standard exceptions they catch instead of passing them on. The reported permission follows from
 * the same readiness, not from a question to the user.
 */
#include "notify/new_mail_notifier.h"

#include <QDebug>

#include "base/engine_messenger.h"
#include "engine/method_channel.h"
#include "engine/method_reply.h"

namespace brindle {

namespace {
const char kPopupChannelName[] = "brindle/windows_notification_popup";

QString newMailTitle() {
    return QStringLiteral("새 메일이 도착했습니다");
}
} // namespace

NewMailNotificationContent NewMailNotificationContent::of(const QString& senderAddress,
                                                          MailNotificationPreviewMode mode,
                                                          const QString& senderText,
                                                          const QString& subject,
                                                          const MailNotificationPayload& payload) {
    NewMailNotificationContent content;
    const QString sender = senderText.trimmed();
    // The sender becomes the title unless the mode hides it or nothing is left after trimming: "
    // Ann " gives "Ann", while three spaces give the general title.
    content.title =
        sender.isEmpty() || mode == MailNotificationPreviewMode::hidden ? newMailTitle() : sender;
    switch (mode) {
    case MailNotificationPreviewMode::senderAndSubject: {
        const QString trimmed = subject.trimmed();
        // Only this mode puts the subject in the body; the other two use fixed sentences, so the
        // subject does not reach the popup.
        content.body = trimmed.isEmpty() ? QStringLiteral("(제목 없음)") : trimmed;
        break;
    }
    case MailNotificationPreviewMode::senderOnly:
        content.body = QStringLiteral("새 메일이 도착했습니다.");
        break;
    case MailNotificationPreviewMode::hidden:
        content.body = QStringLiteral("Brindle에서 확인해주세요.");
        break;
    }
    // Trimmed and lower-cased, so that differences in case or outer spaces do not split one
    // sender's group. Without an address the title takes over: messages titled "Ann" and "ANN"
    // then share the key "ann".
    const QString address = senderAddress.trimmed().toLower();
    const QString title = content.title.toLower();
    content.groupKey =
        !address.isEmpty() ? address : (!title.isEmpty() ? title : payload.remoteUid);
    return content;
}

NewMailNotifier& NewMailNotifier::instance() {
    static NewMailNotifier notifier;
    return notifier;
}

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// MethodChannel type, which the header only declares.
NewMailNotifier::NewMailNotifier() = default;
NewMailNotifier::~NewMailNotifier() = default;

QCoro::Task<> NewMailNotifier::initialize(brindle::engine::Messenger* messenger) {
    if (m_initialized)
        co_return;
    // Set before the work, so a failed attempt counts as well: later calls return at once and do
    // not try again.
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
        // Set last, so that an exception from any step above leaves the popup marked as not ready.
        m_popupReady = true;
    } catch (const std::exception& error) {
        m_popupReady = false;
        qWarning().noquote() << "Push notification initialization failed: " << error.what();
    }
}

// The strings and the payload are taken by value because a coroutine keeps its parameters in its
// own frame; references could dangle once the call is suspended.
QCoro::Task<> NewMailNotifier::showNewMail(QString senderAddress, bool playSound,
                                           MailNotificationPreviewMode mode, QString senderText,
                                           QString subject, MailNotificationPayload payload) {
    if (!isAvailable())
        co_return;
    const NewMailNotificationContent content =
        NewMailNotificationContent::of(senderAddress, mode, senderText, subject, payload);
    if (m_popupReady && m_popupChannel) {
        using brindle::engine::CodecValue;
        CodecValue::Map arguments;
        arguments[CodecValue("mailbox")] = CodecValue(payload.mailbox.toStdString());
        // The popup's "sender" and "subject" carry the computed title and body, so the preview
        // mode has already been applied to them.
        arguments[CodecValue("sender")] = CodecValue(content.title.toStdString());
        arguments[CodecValue("subject")] = CodecValue(content.body.toStdString());
        arguments[CodecValue("groupKey")] = CodecValue(content.groupKey.toStdString());
        arguments[CodecValue("payload")] = CodecValue(payload.toJsonText().toStdString());
        arguments[CodecValue("playSound")] = CodecValue(playSound);
        try {
            const brindle::engine::MethodReply reply =
                co_await m_popupChannel->invoke("show", CodecValue(std::move(arguments)));
            // Only a success reply with the value true counts as shown. Any other reply falls
            // through to the end, as a logged exception does.
            if (reply.kind == brindle::engine::MethodReply::Kind::success &&
                reply.value == CodecValue(true))
                co_return;
        } catch (const std::exception& error) {
            qWarning().noquote() << "Windows custom notification popup failed: " << error.what();
        }
    }
    // The desktop notification back end comes with the notifier's own work; until then a
    // popup that was not shown is dropped.
}

PushNotificationPermission NewMailNotifier::permission() const {
    return isAvailable() ? PushNotificationPermission::authorized
                         : PushNotificationPermission::unavailable;
}

// Nothing is asked here: the task finishes with the value that permission() gives at that moment.
QCoro::Task<PushNotificationPermission> NewMailNotifier::requestPermission() {
    co_return permission();
}

} // namespace brindle
