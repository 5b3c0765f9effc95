#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include "mail/imap/fetch_request.h"
#include "mail/imap/fetched_message.h"
#include "mail/imap/imap_connection.h"
#include "mail/imap/imap_settings.h"
#include "mail/imap/mailbox_info.h"
#include "mail/imap/mailbox_status.h"
#include "mail/imap/search_query.h"
#include "mail/imap/sequence_set.h"

namespace mail::imap {

// An asynchronous IMAP client over one verified TLS connection. Its operations queue
// behind each other, so callers may start several at once. Failures throw MailError.
// Destroying the client abandons operations still in flight: disconnect first.
class ImapClient : public QObject {
    Q_OBJECT
public:
    enum class StoreMode { Add, Remove, Replace };
    // Whether a set holds UIDs or message sequence numbers.
    enum class Numbers { Uids, Sequence };

    struct AppendResult {
        quint32 uidValidity = 0;
        // 0 when the server does not report APPENDUID.
        quint32 uid = 0;
    };

    explicit ImapClient(ImapSettings settings, QObject* parent = nullptr);

    const ImapSettings& settings() const { return m_settings; }

    // Connects over TLS within the connect time-out and reads the greeting.
    QCoro::Task<void> connectToServer();
    // AUTHENTICATE PLAIN when offered, else LOGIN; then enables QRESYNC and UTF8=ACCEPT
    // when the server offers them. A refusal of the credentials throws Authentication.
    QCoro::Task<void> login(QString user, QString password);
    QCoro::Task<void> logout();
    void disconnectFromServer();

    bool isConnected() const;
    bool isLoggedIn() const;
    bool hasCapability(const QByteArray& capability) const;
    bool isEnabled(const QByteArray& extension) const;

    QCoro::Task<QList<MailboxInfo>> listMailboxes(QString pattern = QStringLiteral("*"));
    // The mailboxes with their counts in one command (LIST-STATUS, which the caller
    // checks first); a mailbox whose status the server leaves out has none.
    struct ListedMailbox {
        MailboxInfo info;
        std::optional<MailboxStatus> status;
    };
    QCoro::Task<QList<ListedMailbox>>
    listMailboxesWithStatus(QString pattern = QStringLiteral("*"));
    QCoro::Task<MailboxStatus> status(QString mailbox);
    QCoro::Task<MailboxStatus> select(QString mailbox, bool readOnly = false);
    // The selected mailbox, its counters kept current by the server's reports.
    std::optional<MailboxStatus> selectedMailbox() const;
    QCoro::Task<void> createMailbox(QString mailbox);
    QCoro::Task<void> deleteMailbox(QString mailbox);

    QCoro::Task<QList<FetchedMessage>> fetch(SequenceSet set, FetchRequest request,
                                             Numbers numbers = Numbers::Uids,
                                             std::optional<std::chrono::milliseconds> timeout = {});
    QCoro::Task<QList<FetchedMessage>> store(SequenceSet uids, StoreMode mode,
                                             QList<QByteArray> flags);
    // UID MOVE, or COPY, \Deleted and UID EXPUNGE where MOVE is not offered.
    QCoro::Task<void> move(SequenceSet uids, QString target);
    QCoro::Task<void> copy(SequenceSet uids, QString target);
    // UID EXPUNGE of the set; plain EXPUNGE where UIDPLUS is not offered.
    QCoro::Task<void> expunge(SequenceSet uids);
    // The UIDs that match, in ascending order.
    QCoro::Task<QList<quint32>> search(SearchQuery query);
    QCoro::Task<AppendResult> append(QString mailbox, QByteArray message,
                                     QList<QByteArray> flags = {});
    QCoro::Task<void> noop();
    // Holds IDLE until `until`, until `shouldEnd` holds after a response, or until another
    // command is queued. Servers without IDLE get a NOOP instead.
    QCoro::Task<void> idle(Deadline until, std::function<bool()> shouldEnd);
    void interruptIdle();

Q_SIGNALS:
    void existsChanged(quint32 count);
    void expunged(quint32 sequence);
    void vanished(const mail::imap::SequenceSet& uids, bool earlier);
    void messageUpdated(const mail::imap::FetchedMessage& message);
    void alert(const QString& text);
    void connectionLost();

private:
    QByteArray statusItems() const;
    QCoro::Task<ImapConnection::Result> run(ImapCommand command,
                                            std::optional<std::chrono::milliseconds> timeout = {},
                                            ImapConnection::DataHandler onData = {});
    QCoro::Task<void> authenticate(QString user, QString password);
    QCoro::Task<void> enableExtensions();

    ImapSettings m_settings;
    ImapConnection m_connection;
};

} // namespace mail::imap
