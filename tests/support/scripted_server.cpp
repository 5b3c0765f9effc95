/*
 * Plays a list of steps to a single client, driven by socket signals. Incoming bytes are split
 * into logical lines, and advance() then runs steps until one has to wait: an expect for a line, a
 * stream for buffer space, a hold for resume(). A waiting step leaves m_step where it is, so the
 * next signal tries the same step again. Steps are best queued before the client connects, as
 * adding one does not itself run the script.
 */
#include "support/scripted_server.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

#include "support/harness.h"

namespace brindle::test {

namespace {

std::optional<qint64> literalAtEnd(const QByteArray& line) {
    // Matches "{5}" and "{5+}" at the end of the text, with or without a trailing CR, and captures
    // the 5.
    static const QRegularExpression pattern(QStringLiteral("\\{(\\d+)\\+?\\}\\r?$"));
    const auto match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

} // namespace

ScriptedServer::ScriptedServer(Mode mode, const QString& certificate)
    : m_mode(mode)
    , m_certificate(certificate) {
    listen(QHostAddress::LocalHost, 0);
}

ScriptedServer::~ScriptedServer() {
    // The socket is a child object and would outlive this class's members, so the connection ends
    // while they still exist.
    if (m_socket)
        m_socket->abort();
}

ScriptedServer& ScriptedServer::send(const QByteArray& bytes) {
    m_steps.append({Step::Kind::send, bytes, {}});
    return *this;
}

ScriptedServer& ScriptedServer::expect(const QString& pattern, const QByteArray& reply) {
    m_steps.append({Step::Kind::expect, reply, QRegularExpression(pattern)});
    return *this;
}

ScriptedServer& ScriptedServer::stream(const QByteArray& chunk, qint64 count) {
    m_steps.append({Step::Kind::stream, chunk, {}, count});
    return *this;
}

ScriptedServer& ScriptedServer::startTls() {
    m_steps.append({Step::Kind::startTls, {}, {}});
    return *this;
}

ScriptedServer& ScriptedServer::close() {
    m_steps.append({Step::Kind::close, {}, {}});
    return *this;
}

ScriptedServer& ScriptedServer::hold() {
    m_steps.append({Step::Kind::hold, {}, {}});
    return *this;
}

void ScriptedServer::resume() {
    if (!m_held)
        return;
    m_held = false;
    // advance() stopped on the hold step without passing it, so it is stepped over here.
    ++m_step;
    advance();
}

void ScriptedServer::incomingConnection(qintptr descriptor) {
    if (m_socket) {
        // One client per script.
        QTcpSocket extra;
        // Taking over the descriptor and aborting closes the extra connection, so that client is
        // not left waiting.
        extra.setSocketDescriptor(descriptor);
        extra.abort();
        return;
    }
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    const QDir certificates(harnessValue("BRINDLE_TEST_CERT_DIR"));
    QFile key(certificates.filePath(m_certificate + ".key"));
    key.open(QIODevice::ReadOnly);
    socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
    socket->setLocalCertificate(
        QSslCertificate::fromPath(certificates.filePath(m_certificate + ".crt")).value(0));
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket = socket;
    connect(socket, &QIODevice::readyRead, this, &ScriptedServer::onReadyRead);
    connect(socket, &QSslSocket::encryptedBytesWritten, this, &ScriptedServer::onWritten);
    connect(socket, &QIODevice::bytesWritten, this, &ScriptedServer::onWritten);
    // In TLS mode the script starts once the handshake is done, so a first greeting already goes
    // out encrypted.
    if (m_mode == Mode::tls) {
        connect(socket, &QSslSocket::encrypted, this, &ScriptedServer::advance);
        socket->startServerEncryption();
        return;
    }
    advance();
}

void ScriptedServer::onReadyRead() {
    const QByteArray bytes = m_socket->readAll();
    m_received += bytes;
    m_pending += bytes;
    splitLines();
    advance();
}

void ScriptedServer::splitLines() {
    while (true) {
        // m_scan lies past any literal already measured, so newlines inside a literal do not end
        // the line. For "a LOGIN {3}\r\nfoo {3}\r\nbar\r\n" the scan restarts at 16 and then 25,
        // and the whole text becomes one entry.
        const qsizetype newline = m_pending.indexOf('\n', m_scan);
        if (newline < 0)
            return;
        const QByteArray piece = m_pending.mid(m_scan, newline - m_scan);
        if (const auto literal = literalAtEnd(piece)) {
            // The same announcement is found again on each read until its literal is complete;
            // m_continuedAt keeps it to one "+". The "{5+}" form expects no answer.
            if (m_autoContinue && m_continuedAt != newline && !piece.endsWith("+}") &&
                !piece.endsWith("+}\r")) {
                m_socket->write("+ go ahead\r\n");
                m_continuedAt = newline;
            }
            // m_scan stays put, so the next read measures this literal again.
            if (m_pending.size() < newline + 1 + *literal)
                return;
            m_scan = newline + 1 + *literal;
            continue;
        }
        QByteArray line = m_pending.left(newline);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(line);
        m_pending.remove(0, newline + 1);
        m_scan = 0;
        // Both offsets count from the start of m_pending, which has just moved.
        m_continuedAt = -1;
    }
}

void ScriptedServer::advance() {
    while (m_socket && !m_held && m_step < m_steps.size()) {
        const Step& step = m_steps[m_step];
        switch (step.kind) {
        case Step::Kind::hold:
            m_held = true;
            return;
        case Step::Kind::send:
            m_socket->write(step.bytes);
            break;
        case Step::Kind::stream:
            if (!pump())
                return;
            break;
        case Step::Kind::startTls:
            m_socket->startServerEncryption();
            break;
        case Step::Kind::close:
            m_socket->flush();
            m_socket->disconnectFromHost();
            break;
        case Step::Kind::expect: {
            // No line yet: the step stays current until onReadyRead calls again.
            if (m_consumed >= m_lines.size())
                return;
            const QByteArray line = m_lines[m_consumed++];
            if (!step.pattern.match(QString::fromUtf8(line)).hasMatch()) {
                m_mismatch = QStringLiteral("expected /%1/, got: %2")
                                 .arg(step.pattern.pattern(), QString::fromUtf8(line));
                // Ends the script, so scriptDone() is true after a mismatch as well; mismatch()
                // tells the two apart.
                m_step = m_steps.size();
                m_socket->abort();
                return;
            }
            QByteArray reply = step.bytes;
            // For the line "a1 NOOP", "$tag OK" becomes "a1 OK".
            reply.replace("$tag", line.left(line.indexOf(' ')));
            m_socket->write(reply);
            break;
        }
        }
        ++m_step;
    }
}

void ScriptedServer::onWritten() {
    // Writes inside a step (a flush) report at once; only a stream waits for them.
    if (m_step < m_steps.size() && m_steps[m_step].kind == Step::Kind::stream)
        advance();
}

bool ScriptedServer::pump() {
    const Step& step = m_steps[m_step];
    // A little ahead of the client, never the whole stream at once.
    constexpr qint64 kAhead = 1024 * 1024;
    // Counts both plain and encrypted bytes still queued, since under TLS data moves from one
    // buffer to the other.
    while (m_streamed < step.count && m_socket->state() == QAbstractSocket::ConnectedState &&
           m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < kAhead) {
        m_socket->write(step.bytes);
        ++m_streamed;
    }
    // False keeps the step current until onWritten calls back. A client that has gone counts as
    // finished, or the script would wait forever.
    if (m_streamed < step.count && m_socket->state() == QAbstractSocket::ConnectedState)
        return false;
    // Lets a later stream step count from zero.
    m_streamed = 0;
    return true;
}

} // namespace brindle::test
