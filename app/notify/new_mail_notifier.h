#pragma once

#include <memory>

#include <QString>
#include <qcoro/qcorotask.h>

#include "base/app_enums.h"
#include "notify/mail_notification_payload.h"

namespace brindle::engine {
class MethodChannel;
class Messenger;
} // namespace brindle::engine

namespace brindle {

// What a new-mail notification shows, and the key that groups notifications of one sender.
struct NewMailNotificationContent {
    QString title;
    QString body;
    QString groupKey;

    static NewMailNotificationContent of(const QString& senderAddress,
                                         MailNotificationPreviewMode mode,
                                         const QString& senderText, const QString& subject,
                                         const MailNotificationPayload& payload);
};

// The app's one notifier of new mail. It is shared by the start-up code and
// NotificationState and lives as long as the process.
class NewMailNotifier {
public:
    static NewMailNotifier& instance();

    NewMailNotifier(const NewMailNotifier&) = delete;
    NewMailNotifier& operator=(const NewMailNotifier&) = delete;
    ~NewMailNotifier();

    // Runs once per process; a second call does nothing. It never fails: a failure is
    // logged and leaves the notifier without that back end.
    QCoro::Task<> initialize(brindle::engine::Messenger* messenger = nullptr);

    bool isInitialized() const { return m_initialized; }
    // Whether a notification can be shown at all.
    bool isAvailable() const { return m_popupReady || m_fallbackReady; }

    // Shows one new message: in the app's own popup, else as a desktop notification.
    // Never fails: a failure is logged.
    QCoro::Task<> showNewMail(QString senderAddress, bool playSound,
                              MailNotificationPreviewMode mode, QString senderText, QString subject,
                              MailNotificationPayload payload);
    // This desktop asks for no permission: notifications are allowed once the notifier runs.
    PushNotificationPermission permission() const;
    QCoro::Task<PushNotificationPermission> requestPermission();
    bool isPopupReady() const { return m_popupReady; }

private:
    NewMailNotifier();

    std::unique_ptr<brindle::engine::MethodChannel> m_popupChannel;
    bool m_initialized = false;
    bool m_popupReady = false;
    // The desktop's own notifications; none are wired up here yet.
    bool m_fallbackReady = false;
};

} // namespace brindle
