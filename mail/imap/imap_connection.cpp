/*
 * Runs one IMAP session over a socket: opens it, sends commands, sorts the answers and keeps what
 * the server says about itself and the selected mailbox. open(), execute() and idle() each take a
 * turn in the queue first, so a single exchange is on the wire at a time. Each reads through
 * nextResponse(), which feeds the parser. Untagged data updates the shared state and signals
 * before it reaches the running command's handler or result, and the tagged answer ends the
 * command. A refusal by the server leaves the session usable; other failures during an exchange
 * close it.
 */
#include "mail/imap/imap_connection.h"

#include <algorithm>
#include <limits>

#include "mail/net/protocol_log.h"

namespace mail::imap {

namespace {

constexpr char kProtocol[] = "IMAP";

// Runs of spaces give empty pieces in split(); they are skipped, so "IMAP4rev1  IDLE" gives two
// words.
QList<QByteArray> words(const QByteArray& text) {
    QList<QByteArray> result;
    for (const QByteArray& word : text.split(' ')) {
        if (!word.isEmpty())
            result.append(word);
    }
    return result;
}

QList<QByteArray> atomsOf(const std::vector<ImapValue>& values) {
    QList<QByteArray> result;
    for (const ImapValue& value : values)
        result.append(value.bytes());
    return result;
}

// Matches the end of the name to cover the UID forms. While such a command runs, FETCH lines go to
// its caller and not out as messageUpdated as well.
bool carriesMessageData(const QByteArray& command) {
    return command.endsWith("FETCH") || command.endsWith("STORE");
}

// Widens the parser's cap on one response for the run of a command, and narrows it
// again after, for whatever the server sends unasked.
class ResponseLimit {
public:
    ResponseLimit(ImapResponseParser& parser, qint64 allowance)
        : m_parser(parser) {
        // Half the range is left free, so adding the default limit cannot overflow. A negative
        // allowance counts as 0.
        const qint64 most = std::numeric_limits<qsizetype>::max() / 2;
        m_parser.setResponseLimit(ImapResponseParser::kDefaultResponseLimit +
                                  qsizetype(std::clamp<qint64>(allowance, 0, most)));
    }
    // Runs on every way out of execute(), exceptions included.
    ~ResponseLimit() { m_parser.setResponseLimit(ImapResponseParser::kDefaultResponseLimit); }
    // A copy would restore the default limit as soon as it was destroyed, while the command still
    // runs.
    ResponseLimit(const ResponseLimit&) = delete;
    ResponseLimit& operator=(const ResponseLimit&) = delete;

private:
    ImapResponseParser& m_parser;
};

} // namespace

ImapConnection::ImapConnection(QObject* parent)
    : QObject(parent)
    , m_socket(this)
    , m_queue(this) {
    // Lets a command that has to wait end a running IDLE: the interrupted read comes back empty,
    // and idle() then sees the waiter and finishes.
    m_queue.setOnWait([this] {
        if (m_idling)
            m_socket.interrupt();
    });
    connect(&m_socket, &MailSocket::closed, this, [this] {
        // Set before the signal goes out, so slots already find the connection disconnected.
        m_state = State::Disconnected;
        Q_EMIT closed();
    });
}

QCoro::Task<void> ImapConnection::open(ServerAddress address, std::chrono::milliseconds timeout) {
    // Holds the queue until this coroutine ends, by return or by exception.
    auto turn = co_await m_queue.acquire();
    const QString command = QStringLiteral("connect");
    // Nothing of an earlier session may carry over: half-parsed bytes, capabilities, enabled
    // extensions, a BYE text or a mailbox. The tag counter runs on, so tags do not repeat.
    m_parser = ImapResponseParser();
    m_capabilities.clear();
    m_enabled.clear();
    m_byeText.clear();
    m_selected = MailboxStatus();
    // Started before connecting, so one limit covers both steps: with 30 s, a connect that takes
    // 20 s leaves 10 s for the greeting.
    const Deadline deadline = Deadline::after(timeout);
    co_await m_socket.connectEncrypted(address, timeout);
    // Has to be set before the greeting is read, because close() does nothing while the state is
    // Disconnected, and the failure paths below depend on it.
    m_state = State::NotAuthenticated;
    std::optional<ImapResponse> greeting;
    try {
        greeting = co_await nextResponse(deadline, command, false);
    } catch (const MailError& error) {
        throw lost(error, command);
    }
    if (greeting->kind != ImapResponse::Kind::Untagged || !greeting->isStatus()) {
        close();
        throw MailError(ErrorKind::Protocol, command,
                        QStringLiteral("the server sent no greeting"));
    }
    if (greeting->status == "BYE") {
        close();
        throw MailError(ErrorKind::Server, command, QString::fromUtf8(greeting->text),
                        greeting->code);
    }
    // PREAUTH means the server already knows the user, so no login is needed.
    if (greeting->status == "PREAUTH")
        m_state = State::Authenticated;
    else if (greeting->status != "OK") {
        close();
        throw MailError(ErrorKind::Protocol, command, QStringLiteral("the greeting is not OK"));
    }
    // A greeting may carry the capabilities in its code, which are taken over here.
    handleCode(*greeting);
}

// Increments first, so the first tag is a1.
QByteArray ImapConnection::nextTag() {
    return 'a' + QByteArray::number(++m_tagCounter);
}

// The log form is passed separately because the bytes may hold a secret.
void ImapConnection::send(const QByteArray& bytes, const QByteArray& logForm,
                          const QString& command) {
    ProtocolLog::sent(kProtocol, logForm);
    m_socket.write(bytes, command);
}

QCoro::Task<ImapConnection::Result> ImapConnection::execute(ImapCommand command,
                                                            std::chrono::milliseconds timeout,
                                                            ContinuationHandler onContinuation,
                                                            DataHandler onData) {
    auto turn = co_await m_queue.acquire();
    const QString name = QString::fromLatin1(command.name());
    // Tested only after the wait for the turn, since the connection may have dropped in the
    // meantime.
    if (m_state == State::Disconnected)
        throw m_socket.failure(name);
    // Has to precede wire() and logForm(), which both choose between quotes and literals by it.
    command.setUtf8Quoting(utf8Accepted());
    const QByteArray tag = nextTag();
    const Deadline deadline = Deadline::after(timeout);
    const bool literalPlus = hasCapability("LITERAL+");
    Result result;
    // Declared after the turn, so it is destroyed before it: the limit is back to normal when the
    // next command gets the queue.
    ResponseLimit limit(m_parser, command.dataAllowance());
    try {
        const QList<ImapCommand::Chunk> chunks = command.wire(tag, literalPlus);
        // The log line describes the whole command, so the later chunks are written without
        // logging.
        send(chunks.front().text, command.logForm(tag), name);
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            if (i > 0)
                m_socket.write(chunks[i].text, name);
            if (!chunks[i].hasLiteral)
                continue;
            // Without LITERAL+ the server must invite each literal with "+". A tagged answer
            // instead means it gave up on the command; the literal stays unsent and even an OK
            // counts as a refusal.
            if (!literalPlus) {
                const ImapResponse answer = co_await awaitContinuation(tag, deadline, name, result);
                if (answer.kind == ImapResponse::Kind::Tagged)
                    throw refusal(answer, name);
            }
            co_await m_socket.writeInSlices(chunks[i].literal, name, deadline);
        }
        while (true) {
            std::optional<ImapResponse> response = co_await nextResponse(deadline, name, false);
            if (response->kind == ImapResponse::Kind::Untagged) {
                handleUntagged(*response, &result, command.name(), onData);
                continue;
            }
            if (response->kind == ImapResponse::Kind::Continuation) {
                // The server now waits for data that nobody can supply, so no further command
                // could be understood on this connection.
                if (!onContinuation) {
                    close();
                    throw MailError(ErrorKind::Protocol, name,
                                    QStringLiteral("the server asked for data it was not offered"));
                }
                const QByteArray reply = onContinuation(*response);
                // Logged as a fixed text, because replies to a continuation can be credentials.
                send(reply + "\r\n", "<continuation data>", name);
                continue;
            }
            if (response->tag != tag) {
                qCWarning(mailLog) << "IMAP answer for an unknown command ignored";
                continue;
            }
            // Comes before the check for OK, so the codes of the tagged line take effect: SELECT
            // reports READ-ONLY or READ-WRITE here.
            handleCode(*response);
            result.tagged = std::move(*response);
            break;
        }
    } catch (const MailError& error) {
        throw afterFailure(error, name);
    }
    // Thrown outside the try block: a plain NO or BAD leaves the connection open.
    if (!result.tagged.isOk())
        throw refusal(result.tagged, name);
    co_return result;
}

// Waits for "+" or the tagged answer, and the caller has to tell them apart. Untagged data met on
// the way goes into the caller's result and not to its data handler.
QCoro::Task<ImapResponse> ImapConnection::awaitContinuation(QByteArray tag, Deadline deadline,
                                                            QString command, Result& result) {
    while (true) {
        std::optional<ImapResponse> response = co_await nextResponse(deadline, command, false);
        if (response->kind == ImapResponse::Kind::Continuation)
            co_return *response;
        if (response->kind == ImapResponse::Kind::Tagged && response->tag == tag)
            co_return *response;
        if (response->kind == ImapResponse::Kind::Untagged)
            handleUntagged(*response, &result, command.toLatin1());
    }
}

// Stays in IDLE until the deadline passes, shouldEnd() returns true or another command waits for
// the queue. Updates reach the outside through signals and the mailbox record; the local result is
// discarded.
QCoro::Task<void> ImapConnection::idle(Deadline until, std::function<bool()> shouldEnd,
                                       std::chrono::milliseconds timeout) {
    auto turn = co_await m_queue.acquire();
    const QString name = QStringLiteral("IDLE");
    if (m_state == State::Disconnected)
        throw m_socket.failure(name);
    const QByteArray tag = nextTag();
    Result result;
    try {
        send(tag + " IDLE\r\n", tag + " IDLE", name);
        const ImapResponse answer =
            co_await awaitContinuation(tag, Deadline::after(timeout), name, result);
        // A tagged answer before "+" means IDLE never started, so no DONE may follow. NO or BAD
        // throws, OK just returns.
        if (answer.kind == ImapResponse::Kind::Tagged) {
            handleCode(answer);
            if (!answer.isOk())
                throw refusal(answer, name);
            co_return;
        }
        // Until here an interruption has no effect. A command that queued up earlier is still
        // noticed, because the loop tests for waiters before its first read.
        m_idling = true;
        while (!m_queue.hasWaiters() && !shouldEnd()) {
            std::optional<ImapResponse> response;
            try {
                response = co_await nextResponse(until, name, true);
            } catch (const MailError& error) {
                // Reaching the deadline is the normal end of an IDLE, so a timeout leads on to
                // DONE and is not passed up, where it would close the connection.
                if (error.kind() != ErrorKind::Timeout)
                    throw;
                break;
            }
            if (response && response->kind == ImapResponse::Kind::Untagged)
                handleUntagged(*response, &result, "IDLE");
        }
        // Cleared before DONE, so that a late interruption does not disturb the reads for the
        // final answer.
        m_idling = false;
        send("DONE\r\n", "DONE", name);
        // A new limit, as the one for idling may have just run out.
        const Deadline deadline = Deadline::after(timeout);
        while (true) {
            std::optional<ImapResponse> response = co_await nextResponse(deadline, name, false);
            if (response->kind == ImapResponse::Kind::Untagged) {
                handleUntagged(*response, &result, "IDLE");
            } else if (response->kind == ImapResponse::Kind::Tagged && response->tag == tag) {
                handleCode(*response);
                if (!response->isOk())
                    throw refusal(*response, name);
                break;
            }
        }
    } catch (const MailError& error) {
        throw afterFailure(error, name);
    }
}

// Only wakes the read. The loop then asks shouldEnd() again and goes on idling if that is false
// and nobody waits.
void ImapConnection::interruptIdle() {
    if (m_idling)
        m_socket.interrupt();
}

QCoro::Task<std::optional<ImapResponse>>
ImapConnection::nextResponse(Deadline deadline, QString command, bool interruptible) {
    while (true) {
        // The parser is emptied before the socket is read, since one read may bring several
        // responses; waiting first could stall on an answer already received.
        if (std::optional<ImapResponse> response = m_parser.next()) {
            ProtocolLog::received(kProtocol, response->logForm());
            co_return response;
        }
        QByteArray bytes;
        try {
            bytes = co_await m_socket.read(deadline, command);
        } catch (const MailError& error) {
            // A server that says BYE and then hangs up causes a network error; its own words
            // explain more, so they replace it.
            if (!m_byeText.isEmpty() && error.kind() == ErrorKind::Network)
                throw MailError(ErrorKind::Server, command,
                                QStringLiteral("the server ended the session: ") + m_byeText);
            throw;
        }
        // An empty read is an interruption, not the end of the stream. An interruptible caller
        // gets nullopt; for others reading resumes under the same deadline.
        if (bytes.isEmpty()) {
            if (interruptible)
                co_return std::nullopt;
            continue;
        }
        m_parser.feed(bytes);
    }
}

void ImapConnection::handleCode(const ImapResponse& response) {
    if (response.code == "CAPABILITY")
        setCapabilities(words(response.codeArguments));
    // The codes below describe a mailbox and are ignored without one. During SELECT they count,
    // because beginSelect() has already set the state.
    if (m_state != State::Selected)
        return;
    bool ok = false;
    if (response.code == "UIDVALIDITY")
        m_selected.uidValidity = response.codeArguments.toUInt(&ok);
    else if (response.code == "UIDNEXT")
        m_selected.uidNext = response.codeArguments.toUInt(&ok);
    else if (response.code == "HIGHESTMODSEQ")
        m_selected.highestModSeq = response.codeArguments.toULongLong(&ok);
    else if (response.code == "READ-ONLY")
        m_selected.readOnly = true;
    else if (response.code == "READ-WRITE")
        m_selected.readOnly = false;
    else if (response.code == "PERMANENTFLAGS")
        m_selected.permanentFlags =
            words(QByteArray(response.codeArguments).replace('(', "").replace(')', ""));
}

// May move the response into the result, so callers must not use it afterwards.
void ImapConnection::handleUntagged(ImapResponse& response, Result* result,
                                    const QByteArray& command, const DataHandler& onData) {
    // Before login the server has nothing to say about mailboxes: only its
    // capabilities and a farewell count.
    if (m_state == State::NotAuthenticated) {
        if (response.isData("CAPABILITY"))
            setCapabilities(atomsOf(response.values));
        else if (response.status == "BYE")
            m_byeText = QString::fromUtf8(response.text);
        else if (response.isStatus() && response.code == "CAPABILITY")
            handleCode(response);
        // Leaves early, so what comes before login reaches neither the data handler nor the
        // result.
        return;
    }
    if (response.isStatus()) {
        if (response.status == "BYE")
            m_byeText = QString::fromUtf8(response.text);
        if (response.code == "ALERT")
            Q_EMIT alert(QString::fromUtf8(response.text));
        handleCode(response);
        // Status lines end here too; result.data holds only data responses.
        return;
    }
    const bool selected = m_state == State::Selected;
    if (response.isData("CAPABILITY")) {
        setCapabilities(atomsOf(response.values));
    } else if (response.isData("ENABLED")) {
        for (const ImapValue& value : response.values)
            m_enabled.insert(value.bytes().toUpper());
    } else if (response.isData("EXISTS") && response.number && selected) {
        m_selected.messages = *response.number;
        Q_EMIT existsChanged(*response.number);
    } else if (response.isData("RECENT") && response.number && selected) {
        m_selected.recent = *response.number;
    } else if (response.isData("EXPUNGE") && response.number && selected) {
        // The count is unsigned, and going below 0 would wrap round to 4294967295.
        if (m_selected.messages > 0)
            --m_selected.messages;
        Q_EMIT expunged(*response.number);
    } else if (response.isData("VANISHED") && selected) {
        // "VANISHED (EARLIER) 41,43:45" starts with a list, the live form "VANISHED 41" does not.
        // The set is the last value in both.
        const bool earlier = !response.values.empty() && response.values.front().isList();
        const ImapValue& setValue = response.values.empty() ? ImapValue() : response.values.back();
        const std::optional<SequenceSet> uids = SequenceSet::parse(setValue.bytes());
        if (uids) {
            // Live removals lower the count like EXPUNGE; EARLIER ones were already gone.
            if (!earlier) {
                // The set 1:3,7 counts 4, so 10 messages become 6. A set larger than the known
                // count gives 0 instead of wrapping.
                const quint64 gone = uids->count();
                m_selected.messages =
                    gone >= m_selected.messages ? 0 : m_selected.messages - quint32(gone);
            }
            Q_EMIT vanished(*uids, earlier);
        }
    } else if (response.isData("FLAGS") && selected) {
        m_selected.flags = atomsOf(response.values.empty() ? std::vector<ImapValue>()
                                                           : response.values.front().items());
    } else if (response.isData("FETCH") && response.number && selected) {
        if (!carriesMessageData(command) && !response.values.empty())
            Q_EMIT messageUpdated(
                FetchedMessage::fromValue(*response.number, response.values.front()));
    }
    // A handler that returns true has used the response up. The state and signals above are
    // already done, so it cannot suppress them.
    if (onData && onData(response))
        return;
    if (result)
        result->data.push_back(std::move(response));
}

// Replaces the whole set, since a server's list is complete each time and may change after login.
// Upper case here and in hasCapability() makes the lookup ignore case.
void ImapConnection::setCapabilities(const QList<QByteArray>& capabilities) {
    m_capabilities.clear();
    for (const QByteArray& capability : capabilities)
        m_capabilities.insert(capability.toUpper());
}

bool ImapConnection::hasCapability(const QByteArray& capability) const {
    return m_capabilities.contains(capability.toUpper());
}

// Starts from an empty record, so no count or flag of the previous mailbox survives. The readOnly
// given here holds until the server sends READ-ONLY or READ-WRITE.
void ImapConnection::beginSelect(const QString& name, bool readOnly) {
    m_selected = MailboxStatus();
    m_selected.name = name;
    m_selected.readOnly = readOnly;
    m_state = State::Selected;
}

void ImapConnection::close() {
    m_idling = false;
    // A second call does nothing. The state changes before the socket closes, so whatever reacts
    // to the closing sees Disconnected.
    if (m_state != State::Disconnected) {
        m_state = State::Disconnected;
        m_socket.close();
    }
}

MailError ImapConnection::afterFailure(const MailError& error, const QString& command) {
    m_idling = false;
    // A refusal arrives as a complete answer, so the next command can follow. After a timeout or
    // protocol error the late answer might still come and be taken for another's, so the
    // connection is given up.
    if (error.kind() == ErrorKind::Server && m_state != State::Disconnected)
        return error;
    return lost(error, command);
}

// Closes the connection as well as building the error. Kind, server text and code are kept; only
// the command name is replaced.
MailError ImapConnection::lost(const MailError& error, const QString& command) {
    close();
    return MailError(error.kind(), command, error.serverText(), error.responseCode());
}

MailError ImapConnection::refusal(const ImapResponse& tagged, const QString& command) {
    return MailError(ErrorKind::Server, command, QString::fromUtf8(tagged.text), tagged.code);
}

} // namespace mail::imap
