#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <qcoro/qcorotask.h>

#include "mail/imap/fetched_message.h"
#include "mail/imap/imap_command.h"
#include "mail/imap/imap_response.h"
#include "mail/imap/imap_response_parser.h"
#include "mail/imap/mailbox_status.h"
#include "mail/imap/sequence_set.h"
#include "mail/net/command_queue.h"
#include "mail/net/mail_socket.h"

namespace mail::imap {

// The protocol engine of one IMAP connection: it sends tagged commands one at a time,
// reads responses until the tagged one, keeps the connection's state (capabilities,
// the selected mailbox's counters) from what the server reports, and turns unsolicited
// responses into signals.
class ImapConnection : public QObject {
    Q_OBJECT
public:
    enum class State { Disconnected, NotAuthenticated, Authenticated, Selected };

    struct Result {
        ImapResponse tagged;
        // The data responses that arrived while the command ran.
        std::vector<ImapResponse> data;
    };
    // Answers a "+" continuation (AUTHENTICATE); returns the line to send.
    using ContinuationHandler = std::function<QByteArray(const ImapResponse&)>;
    // Takes a data response as it arrives; returns true when it used it up, so large
    // replies are not held whole until the command ends.
    using DataHandler = std::function<bool(ImapResponse&)>;

    explicit ImapConnection(QObject* parent = nullptr);

    QCoro::Task<void> open(ServerAddress address, std::chrono::milliseconds timeout);
    // Runs one command. A NO or BAD answer throws a Server MailError with the response
    // code; a time-out, a dropped connection or an unreadable response closes the
    // connection, since the command stream can no longer be trusted.
    QCoro::Task<Result> execute(ImapCommand command, std::chrono::milliseconds timeout,
                                ContinuationHandler onContinuation = {}, DataHandler onData = {});
    // Holds the connection in IDLE until `until`, until `shouldEnd` says so after a
    // response, or until another command is queued.
    QCoro::Task<void> idle(Deadline until, std::function<bool()> shouldEnd,
                           std::chrono::milliseconds timeout);
    // Wakes a running IDLE so that it ends.
    void interruptIdle();
    void close();

    State state() const { return m_state; }
    void setState(State state) { m_state = state; }
    bool hasCapability(const QByteArray& capability) const;
    const QSet<QByteArray>& capabilities() const { return m_capabilities; }
    void setCapabilities(const QList<QByteArray>& capabilities);
    bool isEnabled(const QByteArray& extension) const {
        return m_enabled.contains(extension.toUpper());
    }
    bool utf8Accepted() const { return isEnabled("UTF8=ACCEPT"); }

    MailboxStatus& selected() { return m_selected; }
    const MailboxStatus& selected() const { return m_selected; }
    // Prepares the counters for a SELECT, which reports them as untagged responses.
    void beginSelect(const QString& name, bool readOnly);

Q_SIGNALS:
    void existsChanged(quint32 count);
    void expunged(quint32 sequence);
    // UIDs that were expunged; `earlier` ones were gone before this session noticed.
    void vanished(const mail::imap::SequenceSet& uids, bool earlier);
    // A FETCH the server sent on its own (another client changed flags).
    void messageUpdated(const mail::imap::FetchedMessage& message);
    void alert(const QString& text);
    void closed();

private:
    QCoro::Task<std::optional<ImapResponse>> nextResponse(Deadline deadline, QString command,
                                                          bool interruptible);
    QCoro::Task<ImapResponse> awaitContinuation(QByteArray tag, Deadline deadline, QString command,
                                                Result& result);
    void handleUntagged(ImapResponse& response, Result* result, const QByteArray& command,
                        const DataHandler& onData = {});
    void handleCode(const ImapResponse& response);
    void send(const QByteArray& bytes, const QByteArray& logForm, const QString& command);
    // The error a failed command ends with. A refusal leaves the session usable; after
    // anything else the command stream is out of step, so the connection closes.
    MailError afterFailure(const MailError& error, const QString& command);
    MailError lost(const MailError& error, const QString& command);
    static MailError refusal(const ImapResponse& tagged, const QString& command);
    QByteArray nextTag();

    MailSocket m_socket;
    ImapResponseParser m_parser;
    CommandQueue m_queue;
    State m_state = State::Disconnected;
    QSet<QByteArray> m_capabilities;
    QSet<QByteArray> m_enabled;
    MailboxStatus m_selected;
    QString m_byeText;
    quint32 m_tagCounter = 0;
    bool m_idling = false;
};

} // namespace mail::imap
