#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>

namespace brindle::test {

// A misbehaving peer on demand: listens on 127.0.0.1 (plain, or TLS from the first
// byte with the harness certificate), plays a script of lines, and records every byte
// the client sends. Client lines are read as IMAP reads them: a line that announces a
// literal ("{5}") continues after the literal, and is answered with "+" first.
class ScriptedServer : public QTcpServer {
    Q_OBJECT
public:
    enum class Mode { plain, tls };

    // `certificate` names a harness certificate: "server" (127.0.0.1) or "other-host".
    explicit ScriptedServer(Mode mode = Mode::tls, const QString& certificate = "server");
    ~ScriptedServer() override;

    quint16 port() const { return serverPort(); }

    // Sends bytes as soon as the script reaches this step.
    ScriptedServer& send(const QByteArray& bytes);
    // Waits for the next client line, checks it against `pattern` (a regular expression
    // searched in the line) and sends `reply`, in which "$tag" stands for the line's tag.
    ScriptedServer& expect(const QString& pattern, const QByteArray& reply = {});
    // Sends `chunk` `count` times, each time the client has taken in what went before, so
    // that the server's own memory stays small however much it sends; stops when the
    // client goes.
    ScriptedServer& stream(const QByteArray& chunk, qint64 count);
    ScriptedServer& startTls();
    ScriptedServer& close();
    // Stops the script here until resume(), so a test can look at what came meanwhile.
    ScriptedServer& hold();
    void resume();
    // Answer literal announcements with "+"; on by default.
    void setAutoContinue(bool on) { m_autoContinue = on; }

    const QByteArray& received() const { return m_received; }
    // The client's lines as logical commands, literal contents included.
    const QList<QByteArray>& lines() const { return m_lines; }
    bool scriptDone() const { return m_step >= m_steps.size(); }
    // The first expectation that did not hold, or empty.
    const QString& mismatch() const { return m_mismatch; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Step {
        enum class Kind { send, expect, stream, startTls, close, hold } kind;
        QByteArray bytes;
        QRegularExpression pattern;
        qint64 count = 0;
    };

    void onReadyRead();
    void onWritten();
    void splitLines();
    void advance();
    // Writes the next chunks of a stream step; true once it has all been sent.
    bool pump();

    Mode m_mode;
    QString m_certificate;
    QPointer<QSslSocket> m_socket;
    QList<Step> m_steps;
    qsizetype m_step = 0;
    QByteArray m_received;
    QByteArray m_pending;
    qsizetype m_scan = 0;
    qsizetype m_continuedAt = -1;
    QList<QByteArray> m_lines;
    qsizetype m_consumed = 0;
    QString m_mismatch;
    bool m_autoContinue = true;
    bool m_held = false;
    qint64 m_streamed = 0;
};

} // namespace brindle::test
