#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <QList>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/imap/imap_client.h"
#include "mail/mime/message_builder.h"
#include "mailbox/model/mail_folder.h"
#include "mailbox/model/mail_list_item.h"
#include "mailbox/session/mail_account_settings.h"
#include "mailbox/session/mail_session_channel.h"
#include "mailbox/session/outgoing_mail.h"

namespace mail::imap {
class ImapWatch;
}

namespace brindle {

class AppTimer;

// The mail session of the signed-in account: its account settings, the connected client
// through which every user operation runs, one operation at a time, and the operations
// on the mailbox. Failures of the mail server come out as the mail library's errors or,
// where the user needs a word, as MailGatewayError; without a connection every
// operation fails with MailSessionStateError.
class MailSessionService : public QObject {
    Q_OBJECT

public:
    // Larger messages are fetched without their attachments.
    static constexpr quint64 kFullMessageLimit = 10 * 1024 * 1024;

    MailSessionService();
    ~MailSessionService() override;

    // Connects and logs in; a failure is a MailGatewayError of its kind. The address and
    // the settings of the attempt are kept either way.
    QCoro::Task<> connectAccount(QString address, QString password);
    // Forgets the client and the settings, and logs out when still connected, at once:
    // operations still waiting for their turn then fail with MailSessionStateError.
    QCoro::Task<> disconnect();

    // Runs `operation` with the connected client once the operations started before it
    // have ended; returns its result.
    template <typename Operation>
    auto withConnectedClient(Operation operation)
        -> std::invoke_result_t<Operation&, mail::imap::ImapClient&>;
    // The client, when there is one and it is connected; else MailSessionStateError. An
    // operation that finds the connection gone makes it again first; when that fails it
    // gets the connect failure as MailGatewayError of its kind.
    mail::imap::ImapClient& requireConnectedClient() const;
    bool isConnected() const;

    // The sender name of outgoing mail, trimmed.
    void setSenderName(const QString& name);
    QString senderName() const { return m_displayName; }
    QString address() const { return m_address; }
    const std::optional<MailAccountSettings>& accountSettings() const { return m_account; }
    // The mailbox of the last page fetch or search, and the messages the server counted
    // in it at the last page fetch.
    const std::optional<QString>& selectedMailbox() const { return m_selectedMailbox; }
    int selectedMessageCount() const { return m_selectedMessageCount; }

    // --- the new-mail listener: a second connection watching the inbox ---
    // Starts it unless one runs; returns once it runs or has failed (logged only). A
    // connection that drops later comes back after a growing delay until it is stopped.
    QCoro::Task<> startIncomingMailListener();
    // Stops the listener and lets its connection go; nothing to do while none runs.
    QCoro::Task<> stopIncomingMailListener();
    bool isIncomingMailListenerRunning() const;
    // The longest wait between two reconnects of the listener.
    static constexpr std::chrono::milliseconds kListenerRetryCap{60'000};
    static constexpr std::chrono::milliseconds kListenerRetryFirst{1'000};

    // --- operations on the mailbox ---
    QCoro::Task<QList<MailFolder>> listFolders();
    // A page without bodies, newest first.
    QCoro::Task<QList<MailListItem>> fetchMessagePage(MailFolder folder, int pageSize, int page);
    // The item with its body; marks it seen on the server when it was not.
    QCoro::Task<MailListItem> loadFullMessage(MailListItem item);
    // The attachment with its content: as it came with the message, else its part of
    // the item's message fetched by itself, within `sizeLimit` bytes as the server sends
    // them (the mail library's error beyond that).
    QCoro::Task<MailAttachmentInfo>
    fetchAttachment(MailListItem item, MailAttachmentInfo attachment, quint64 sizeLimit);
    // At most `pageSize` of the newest matches, without bodies.
    QCoro::Task<QList<MailListItem>> searchMessages(MailFolder folder, QString query, int pageSize);
    QCoro::Task<MailFolder> createFolder(QString name);
    QCoro::Task<> deleteFolder(MailFolder folder);
    QCoro::Task<> moveMessages(QList<MailListItem> items, MailFolder targetFolder);
    // In the trash the messages go for good; elsewhere they move to the trash. When a
    // mailbox fails after others were done, MailPartialDeleteError says how many went.
    QCoro::Task<> deleteMessagesPermanently(QList<MailListItem> items);
    // Adds or removes that one flag, leaving the message's other flags as they are.
    QCoro::Task<> setFlagged(MailListItem item, bool flagged);
    QCoro::Task<> setSeen(MailListItem item, bool seen);

    // --- composing ---
    static InlineImageExtraction extractInlineImages(const QString& html);
    // The message of `data` with the given To list, from the session's account.
    mail::mime::OutgoingMessage buildOutgoingMessage(const ComposeData& data,
                                                     const QStringList& to) const;
    // Submits one message over its own SMTP connection, then stores the Sent copy. A
    // Sent copy that cannot be stored is logged: the message has gone all the same.
    // `dataProgress` gets the bytes of the message's DATA written so far and their total.
    using DataProgress = std::function<void(qint64, qint64)>;
    QCoro::Task<> sendToRecipients(ComposeData data, QStringList to,
                                   DataProgress dataProgress = {});
    // One message, or one per To address with individual send; `progress` gets
    // (done, total) after each. Every address is checked before anything is submitted.
    QCoro::Task<> sendComposed(ComposeData data, std::function<void(int, int)> progress,
                               DataProgress dataProgress = {});
    // Stores the message in the Drafts mailbox as \Draft and \Seen.
    QCoro::Task<> saveDraft(ComposeData data);
    // Removes that one draft for good: \Deleted and UID EXPUNGE of its UID alone.
    QCoro::Task<> deleteMessage(MailListItem draft);

Q_SIGNALS:
    // Each message that arrived in the inbox while the listener ran, without its body.
    void incomingMail(const brindle::MailListItem& item);

private:
    // The connected channel and its turn; MailSessionStateError without one. A connection
    // that the server or the network ended is made again first.
    QCoro::Task<MailSessionChannel::Lease> acquire();
    QCoro::Task<MailSessionChannel::Lease> reconnect();
    std::shared_ptr<MailSessionChannel> requireChannel() const;
    // Selects the folder's mailbox as the session's selected one; none without a mailbox.
    QCoro::Task<std::optional<mail::imap::MailboxStatus>>
    selectFolder(mail::imap::ImapClient& client, MailFolder folder);
    QCoro::Task<> setFlag(MailListItem item, QByteArray flag, bool on);
    QCoro::Task<QString> trashMailbox(mail::imap::ImapClient& client);
    // The message rendered off the UI thread: extraction and base64 of 10 MiB files.
    QCoro::Task<mail::mime::MessageBuilder::Rendered>
    renderOutgoing(ComposeData data, QStringList to,
                   mail::mime::OutgoingMessage::TextEncoding encoding);

    std::optional<QString> m_selectedMailbox;
    std::shared_ptr<MailSessionChannel> m_channel;
    std::optional<MailAccountSettings> m_account;
    QString m_address;
    int m_selectedMessageCount = 0;
    QString m_displayName;
    // The mailbox with \Trash, as the last folder listing found it.
    std::optional<QString> m_trashMailbox;

    // One attempt at the listener's connection; a failed reconnect tries again later.
    QCoro::Task<> openListener(bool reconnecting);
    // The listener's connection ended while it was wanted: try again later.
    void scheduleListenerRetry();
    void dropListener();
    std::unique_ptr<mail::imap::ImapClient> m_listenerClient;
    std::unique_ptr<mail::imap::ImapWatch> m_listenerWatch;
    std::unique_ptr<AppTimer> m_listenerRetry;
    std::chrono::milliseconds m_listenerRetryDelay = kListenerRetryFirst;
    // Wanted from a start until a stop; a drop in between reconnects.
    bool m_listenerWanted = false;
    bool m_listenerStarting = false;
    // Raised by each start and stop, so that a start overtaken by a stop gives up.
    int m_listenerGeneration = 0;
};

template <typename Operation>
auto MailSessionService::withConnectedClient(Operation operation)
    -> std::invoke_result_t<Operation&, mail::imap::ImapClient&> {
    const MailSessionChannel::Lease lease = co_await acquire();
    if constexpr (std::is_same_v<std::invoke_result_t<Operation&, mail::imap::ImapClient&>,
                                 QCoro::Task<>>)
        co_await operation(lease.client());
    else
        co_return co_await operation(lease.client());
}

} // namespace brindle
