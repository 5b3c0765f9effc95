/*
 * Sends mail over SMTP in strict order: one command goes out and its whole reply is read before
 * the next. connectToServer() must succeed before login() or send(); it opens a plain connection,
 * upgrades it through STARTTLS and asks for the capabilities again, and login() and the address
 * checks rely on that list. These three and quit() each hold a turn from m_queue until they end,
 * since they share the socket and m_buffer. In login() and send() a refusal by the server leaves
 * the connection open, while a broken exchange closes it.
 */
#include "mail/smtp/smtp_client.h"

#include <algorithm>
#include <limits>

#include "mail/net/protocol_log.h"
#include "mail/net/sasl_plain.h"

namespace mail::smtp {

namespace {

constexpr char kProtocol[] = "SMTP";
constexpr qsizetype kMaxLine = 64 * 1024;

// The allowed characters are all ASCII without space, CR or LF, so the name fits in one EHLO line
// and toLatin1() loses nothing. Brackets and colons admit address literals; an underscore is
// refused.
bool isDomainText(const QString& domain) {
    if (domain.isEmpty() || domain.size() > 255)
        return false;
    for (QChar c : domain) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'[' ||
                        c == u']' || c == u':';
        if (!ok)
            return false;
    }
    return true;
}

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

SmtpClient::SmtpClient(SmtpSettings settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_socket(this)
    , m_queue(this) {
    connect(&m_socket, &MailSocket::closed, this, [this] { m_connected = false; });
    connect(&m_socket, &MailSocket::written, this, [this](qint64 bytes) {
        // m_dataTotal is above zero only while a message is going out, so bytes of ordinary
        // commands are not counted.
        if (m_dataTotal == 0)
            return;
        // Encrypted bytes count a little more than the message's own.
        m_dataWritten = std::min(m_dataTotal, m_dataWritten + bytes);
        Q_EMIT dataProgress(m_dataWritten, m_dataTotal);
    });
}

bool SmtpClient::isConnected() const {
    return m_connected && m_socket.isOpen();
}

void SmtpClient::disconnectFromServer() {
    m_connected = false;
    m_socket.close();
}

QCoro::Task<void> SmtpClient::connectToServer() {
    auto turn = co_await m_queue.acquire();
    const QString name = QStringLiteral("connect");
    if (!isDomainText(m_settings.clientDomain))
        throw MailError(ErrorKind::InvalidInput, QStringLiteral("EHLO"),
                        QStringLiteral("the client domain is not a host name"));
    m_buffer.clear();
    m_capabilities = EhloCapabilities();
    co_await m_socket.connectPlain(m_settings.server, m_settings.connectTimeout);
    m_connected = true;
    try {
        const SmtpReply greeting = co_await readReply(name);
        require(greeting, 220, name);
        co_await greet();
        // Without the offer the connection is dropped rather than used in plain text.
        if (!m_capabilities.has("STARTTLS"))
            throw MailError(ErrorKind::Server, QStringLiteral("STARTTLS"),
                            QStringLiteral("the server does not offer STARTTLS"));
        const QString starttls = QStringLiteral("STARTTLS");
        require(co_await command("STARTTLS", "STARTTLS", starttls), 220, starttls);
        // Anything after the 220 came before the handshake and could be an attacker's.
        if (!m_buffer.isEmpty())
            throw MailError(ErrorKind::Protocol, starttls,
                            QStringLiteral("the server sent data before the TLS handshake"));
        // m_buffer held what had been read already; startTls() makes the same check on bytes still
        // in the socket.
        co_await m_socket.startTls(Deadline::after(m_settings.connectTimeout));
        // The first list came over plain text and no longer counts. Clearing it leaves nothing
        // behind if the second EHLO fails.
        m_capabilities = EhloCapabilities();
        co_await greet();
    } catch (const MailError&) {
        disconnectFromServer();
        throw;
    }
}

QCoro::Task<void> SmtpClient::greet() {
    const QString name = QStringLiteral("EHLO");
    const QByteArray line = "EHLO " + m_settings.clientDomain.toLatin1();
    const SmtpReply reply = co_await command(line, line, name);
    require(reply, 250, name);
    m_capabilities = EhloCapabilities::parse(reply.rawLines());
}

QCoro::Task<void> SmtpClient::login(QString user, QString password) {
    auto turn = co_await m_queue.acquire();
    const QString name = QStringLiteral("AUTH");
    if (!isConnected() || !m_socket.isEncrypted())
        throw MailError(ErrorKind::Network, name, QStringLiteral("not connected over TLS"));
    if (!m_capabilities.hasAuth("PLAIN"))
        throw MailError(ErrorKind::Server, name,
                        QStringLiteral("the server does not offer AUTH PLAIN"));
    const QByteArray token = SaslPlain::response(SaslPlain::credentials(user, password, name));
    SmtpReply reply = co_await command("AUTH PLAIN " + token, "AUTH PLAIN <redacted>", name);
    if (reply.code == 334) {
        // A server that wants the credentials again gets a cancel, not a second copy.
        reply = co_await command("*", "*", name);
    }
    if (reply.code == 235)
        co_return;
    // 535 or an enhanced code of 5.7.x counts as refused credentials; a temporary 454 with 4.7.0
    // does not and comes out as a Server error.
    const bool refused = reply.code == 535 || reply.enhancedCode().startsWith("5.7.");
    throw MailError(refused ? ErrorKind::Authentication : ErrorKind::Server, name, reply.text(),
                    QByteArray::number(reply.code));
}

QCoro::Task<SmtpSendResult> SmtpClient::send(SmtpEnvelope envelope, QByteArray message) {
    auto turn = co_await m_queue.acquire();
    if (!isConnected())
        throw MailError(ErrorKind::Network, QStringLiteral("MAIL FROM"),
                        QStringLiteral("not connected"));
    if (envelope.recipients.isEmpty())
        throw MailError(ErrorKind::InvalidInput, QStringLiteral("RCPT TO"),
                        QStringLiteral("no recipients"));
    const QString mailFrom = QStringLiteral("MAIL FROM");
    // All addresses are checked before the first command, so a bad one leaves no half-open
    // transaction.
    const QByteArray sender = checkedAddress(envelope.sender, mailFrom);
    bool international = !isAscii(sender);
    QList<QByteArray> recipients;
    const QString rcptTo = QStringLiteral("RCPT TO");
    for (const QString& recipient : envelope.recipients) {
        recipients.append(checkedAddress(recipient, rcptTo));
        international = international || !isAscii(recipients.back());
    }
    // A server only takes UTF-8 addresses in a transaction that asks for it.
    const QByteArray fromLine = "MAIL FROM:<" + sender + '>' + (international ? " SMTPUTF8" : "");

    require(co_await command(fromLine, fromLine, mailFrom), 250, mailFrom);
    SmtpSendResult result;
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        const QByteArray line = "RCPT TO:<" + recipients[i] + '>';
        const SmtpReply reply = co_await command(line, line, rcptTo);
        if (reply.code == 250 || reply.code == 251)
            result.accepted.append(envelope.recipients[i]);
        else
            result.refused.append({envelope.recipients[i], reply.code, reply.text()});
    }
    // With three recipients and one refused, the mail still goes to the other two unless
    // requireAllRecipients is set. RSET drops the open transaction. refused has an entry whenever
    // this branch is taken: either no recipient was accepted, and there is at least one, or the
    // condition asks for it.
    if (result.accepted.isEmpty() || (envelope.requireAllRecipients && !result.refused.isEmpty())) {
        co_await command("RSET", "RSET", QStringLiteral("RSET"));
        QStringList texts;
        for (const RecipientRefusal& refusal : result.refused)
            texts << refusal.address + QStringLiteral(": ") + refusal.text;
        throw MailError(ErrorKind::Server, rcptTo, texts.join(QStringLiteral("; ")),
                        QByteArray::number(result.refused.front().code));
    }
    const QString data = QStringLiteral("DATA");
    require(co_await command("DATA", "DATA", data), 354, data);
    ProtocolLog::sent(kProtocol, "<message, " + QByteArray::number(message.size()) + " bytes>");
    // The DATA form is a little longer than the message; the count stops at its end.
    m_dataTotal = std::max<qint64>(1, message.size());
    m_dataWritten = 0;
    Q_EMIT dataProgress(0, m_dataTotal);
    SmtpReply accepted;
    try {
        DataStuffer stuffer(std::move(message));
        while (!stuffer.atEnd()) {
            // Each slice gets a fresh deadline, so commandTimeout limits the wait for one slice,
            // not for the whole message. With up to 256 KiB still waiting and as much added, about
            // 512 KiB are queued unless a single line is longer.
            co_await m_socket.drain(MailSocket::kWriteSlice, data,
                                    Deadline::after(m_settings.commandTimeout));
            m_socket.write(stuffer.next(MailSocket::kWriteSlice), data);
        }
        accepted = co_await readReply(data);
    } catch (const MailError&) {
        // After 354 the server takes everything as message text up to the lone dot. A send that
        // stops halfway cannot be followed by a command, so the connection has to go.
        m_dataTotal = 0;
        disconnectFromServer();
        throw;
    }
    m_dataTotal = 0;
    require(accepted, 250, data);
    co_return result;
}

QCoro::Task<void> SmtpClient::quit() {
    auto turn = co_await m_queue.acquire();
    if (!isConnected())
        co_return;
    try {
        co_await command("QUIT", "QUIT", QStringLiteral("QUIT"));
    } catch (const MailError&) {
        // Leaving anyway.
    }
    disconnectFromServer();
}

QByteArray SmtpClient::dataBlock(const QByteArray& message) {
    DataStuffer stuffer(message);
    return stuffer.next(std::numeric_limits<qsizetype>::max());
}

// Gives the next part of the message in DATA form and, with the last part, the closing dot line. A
// part ends only between lines, so it can exceed size by the rest of a long line, and a CRLF is
// never split between two parts. The text ".a\nb" becomes "..a\r\nb\r\n.\r\n"; an empty message
// gives just ".\r\n".
QByteArray SmtpClient::DataStuffer::next(qsizetype size) {
    QByteArray part;
    if (m_done)
        return part;
    const char* const begin = m_message.constData();
    const char* const end = begin + m_message.size();
    const char* at = begin + m_at;
    const qsizetype left = end - at;
    // The 2 % leaves room for added dots and CRs, the 5 bytes for a missing final CRLF and the dot
    // line. Needing more only costs a reallocation.
    part.reserve(std::min(size, left) + std::min(size, left) / 50 + 5);
    // Line by line, not byte by byte.
    while (at < end && part.size() < size) {
        const char* lineEnd = std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
        if (*at == '.' && lineEnd > at)
            part += '.';
        part.append(at, lineEnd - at);
        part += "\r\n";
        // A last line without an end has just been given one, so the closing dot stands on a line
        // of its own.
        if (lineEnd == end) {
            at = end;
            break;
        }
        // CR, LF and CRLF all end a line; the wire form is CRLF.
        at = lineEnd + (lineEnd[0] == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
    }
    m_at = at - begin;
    if (at == end) {
        part += ".\r\n";
        m_done = true;
    }
    return part;
}

QByteArray SmtpClient::checkedAddress(const QString& address, const QString& name) const {
    const QByteArray bytes = address.trimmed().toUtf8();
    for (char c : bytes) {
        // Refusing spaces, control characters and angle brackets keeps an address from ending the
        // command early or adding a second one. The cast keeps UTF-8 bytes from 0x80 up out of the
        // first test.
        if (uchar(c) <= 0x20 || c == '<' || c == '>' || uchar(c) == 0x7f)
            throw MailError(ErrorKind::InvalidInput, name,
                            QStringLiteral("not a mail address: ") + address.toHtmlEscaped());
    }
    if (bytes.isEmpty())
        throw MailError(ErrorKind::InvalidInput, name, QStringLiteral("an address is empty"));
    if (!isAscii(bytes) && !m_capabilities.has("SMTPUTF8"))
        throw MailError(ErrorKind::InvalidInput, name,
                        QStringLiteral("the server cannot take non-ASCII addresses"));
    return bytes;
}

QCoro::Task<SmtpReply> SmtpClient::command(QByteArray line, QByteArray logForm, QString name) {
    ProtocolLog::sent(kProtocol, logForm);
    try {
        m_socket.write(line + "\r\n", name);
    } catch (const MailError&) {
        disconnectFromServer();
        throw;
    }
    co_return co_await readReply(name);
}

QCoro::Task<SmtpReply> SmtpClient::readReply(QString name) {
    // One deadline covers the whole reply, however many lines it has.
    const Deadline deadline = Deadline::after(m_settings.commandTimeout);
    SmtpReplyReader reader;
    try {
        while (true) {
            qsizetype newline;
            while ((newline = m_buffer.indexOf('\n')) >= 0) {
                QByteArray line = m_buffer.left(newline);
                // Removed line by line, so bytes after the reply's last line stay in m_buffer for
                // the check in connectToServer() or the next readReply().
                m_buffer.remove(0, newline + 1);
                if (line.endsWith('\r'))
                    line.chop(1);
                ProtocolLog::received(kProtocol, line);
                if (reader.addLine(line))
                    co_return reader.take();
            }
            if (m_buffer.size() > kMaxLine)
                throw MailError(ErrorKind::Protocol, name,
                                QStringLiteral("a reply line is too long"));
            m_buffer += co_await m_socket.read(deadline, name);
        }
    } catch (const MailError& error) {
        // Closed because a late reply would otherwise be taken as the answer to the next command.
        disconnectFromServer();
        throw MailError(error.kind(), name, error.serverText(), error.responseCode());
    }
}

void SmtpClient::require(const SmtpReply& reply, int expected, const QString& name) {
    if (reply.code == expected)
        return;
    throw MailError(ErrorKind::Server, name, reply.text(), QByteArray::number(reply.code));
}

} // namespace mail::smtp
