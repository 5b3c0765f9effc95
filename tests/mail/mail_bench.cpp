// Benchmarks of the mail library (label bench, run with `scripts/test -L bench`). They
// print their figures and assert only that the work was done.
#include <cstdio>

#include <gmime/gmime.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSslSocket>

#include <gtest/gtest.h>

#include "mail/imap/imap_client.h"
#include "mail/mime/message_builder.h"
#include "mail/mime/mime_message.h"
#include "support/mail_server_fixture.h"
#include "support/mail_test_settings.h"
#include "support/run_task.h"

using namespace mail;
using namespace brindle::test;

namespace {

constexpr int kMessages = 20'000;
constexpr int kParsed = 10'000;
const QByteArray kFetch = "FETCH 1:* (UID FLAGS RFC822.SIZE ENVELOPE)";

// Reads one value from /proc/self/status and returns it in bytes. The field must be given with its
// colon: for "VmRSS:" and the line "VmRSS: 1234 kB" the prefix is cut, the first word is 1234 and
// the result is 1,263,616. A field that is not there gives 0.
qint64 statusField(const char* field) {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return 0;
}

// Restarts the kernel's peak-RSS record (VmHWM), so a peak belongs to one phase.
void resetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A bare IMAP connection that counts the bytes of a response without parsing them, as the
// yardstick for the client. It blocks, and takes one command at a time.
class RawSession {
public:
    explicit RawSession(const MailAccount& account) {
        m_socket.setSslConfiguration(harnessTls());
        m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), mailServer().imapPort);
        EXPECT_TRUE(m_socket.waitForEncrypted(10'000));
        // The greeting must be read before LOGIN goes out, so that its bytes are not counted as
        // part of the login's response.
        readUntil("* OK");
        command("LOGIN \"" + account.address.toUtf8() + "\" \"" + account.password.toUtf8() + '"');
    }

    // Sends a command and reads its whole response; returns the bytes read.
    qint64 command(const QByteArray& text) {
        // The search includes the space after the tag, so "r1 " does not match a line that starts
        // with "r10 ". NO and BAD end the wait just as OK does; the caller gets a byte count and
        // no status.
        const QByteArray tag = 'r' + QByteArray::number(++m_tag);
        m_socket.write(tag + ' ' + text + "\r\n");
        return readUntil(tag + ' ');
    }

    // Stops at a line that starts with lineStart. If the connection ends or stays silent for 60
    // seconds, it returns the count reached so far.
    qint64 readUntil(const QByteArray& lineStart) {
        qint64 total = 0;
        QByteArray pending;
        while (true) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead(60'000))
                return total;
            const QByteArray chunk = m_socket.readAll();
            total += chunk.size();
            pending += chunk;
            // Only the tail can hold the start of the line that ends the response.
            const qsizetype found = pending.indexOf("\n" + lineStart);
            if (found >= 0 || pending.startsWith(lineStart))
                return total;
            // Keeps one byte more than the line start. With "r3 " that is 4 bytes, so a chunk
            // ending in "\nr" still matches when the next one brings "3 ", and the searched text
            // stays small however long the response is.
            pending = pending.right(lineStart.size() + 1);
        }
    }

private:
    QSslSocket m_socket;
    int m_tag = 0;
};

// Cycles through 97 senders and 13 second recipients but gives each message its own subject: 100
// comes from sender3, goes to other9 and has 100 in its subject. Sender names and subjects are
// encoded words, so the client has decoding to do.
QByteArray numberedMessage(int n) {
    return "From: =?UTF-8?B?" + QStringLiteral("보낸이 %1").arg(n % 97).toUtf8().toBase64() +
           "?= <sender" + QByteArray::number(n % 97) +
           "@example.kr>\r\n"
           "To: reader@brindle.test, other" +
           QByteArray::number(n % 13) +
           "@example.com\r\n"
           "Cc: \"Team\" <team@example.com>\r\nSubject: =?UTF-8?B?" +
           QStringLiteral("주간 보고 %1").arg(n).toUtf8().toBase64() +
           "?=\r\n"
           "Date: Tue, 02 Jan 2024 09:30:00 +0900\r\nMessage-ID: <bench-" +
           QByteArray::number(n) +
           "@brindle.test>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n\r\nMessage " +
           QByteArray::number(n) + "\r\n";
}

// MULTIAPPEND (RFC 3502) stores a batch in one transaction, far faster than one by one.
void fill(const MailAccount& account) {
    RawSession session(account);
    constexpr int kBatch = 1000;
    for (int first = 1; first <= kMessages; first += kBatch) {
        QByteArray command = "APPEND INBOX";
        for (int n = first; n < first + kBatch && n <= kMessages; ++n) {
            const QByteArray message = numberedMessage(n);
            // The plus sign marks a literal that the client sends without waiting for the server's
            // go-ahead, so a batch goes out in one write. The size is counted in bytes.
            command += " (\\Seen) {" + QByteArray::number(message.size()) + "+}\r\n" + message;
        }
        session.command(command);
    }
}

} // namespace

TEST(MailBench, FetchesTwentyThousandEnvelopesNearRawSpeed) {
    const MailAccount account = createMailAccount("bench");
    // Opens and drops a connection before the clock starts, so work the server does at a first
    // login is not counted as filling.
    DovecotAccount{account, nullptr}.connectAnother();
    QElapsedTimer filling;
    filling.start();
    fill(account);
    std::printf("bench: filled %d messages in %.1f s\n", kMessages, filling.elapsed() / 1000.0);

    RawSession raw(account);
    raw.command("SELECT INBOX");
    raw.command(kFetch); // warms Dovecot's cache for both readers
    auto client = DovecotAccount{account, nullptr}.connectAnother();
    runTask(client->select(QStringLiteral("INBOX")));

    double bestRaw = 1e9, bestClient = 1e9;
    qint64 rawBytes = 0, peak = 0;
    // Raw and client reads take turns within a round, and the best of three is kept to shut out
    // passing disturbances.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        rawBytes = raw.command(kFetch);
        bestRaw = std::min(bestRaw, timer.nsecsElapsed() / 1e9);

        // RSS is read before the peak is reset and the clock restarted, so the fetch alone is
        // timed and the peak minus this value is what it added.
        const qint64 before = statusField("VmRSS:");
        resetPeak();
        timer.restart();
        const QList<imap::FetchedMessage> messages =
            runTask(client->fetch(imap::SequenceSet::from(1), imap::FetchRequest::summary(),
                                  imap::ImapClient::Numbers::Sequence, std::chrono::seconds(120)));
        bestClient = std::min(bestClient, timer.nsecsElapsed() / 1e9);
        // A later round can reuse memory the process has kept, so the largest growth of the three
        // counts.
        peak = std::max(peak, statusField("VmHWM:") - before);
        ASSERT_EQ(messages.size(), kMessages);
        EXPECT_EQ(messages.back().envelope->subject(),
                  QStringLiteral("주간 보고 %1").arg(kMessages));
    }
    std::printf("bench: FETCH of %d envelopes: raw TLS read %.3f s (%.1f MB), client %.3f s, "
                "ratio %.2f (aim < 1.5)\n",
                kMessages, bestRaw, rawBytes / 1e6, bestClient, bestClient / bestRaw);
    std::printf("bench: client peak memory %.1f MB, %.0f bytes per message\n", peak / 1e6,
                double(peak) / kMessages);
}

TEST(MailBench, ParsesTenThousandMessagesBesideGMimesOwnLoop) {
    // The messages are rendered up front, so building them enters neither of the two times.
    QList<QByteArray> corpus;
    for (int n = 0; n < kParsed; ++n) {
        mime::OutgoingMessage message;
        message.from = {QStringLiteral("보낸이 %1").arg(n),
                        QStringLiteral("s%1@example.kr").arg(n)};
        message.to = {{QString(), QStringLiteral("reader@brindle.test")}};
        message.subject = QStringLiteral("주간 보고 %1").arg(n);
        message.plainText =
            QStringLiteral("안녕하세요. 보고서를 보냅니다. %1\n").arg(n).repeated(20);
        message.html =
            QStringLiteral("<p>안녕하세요. 보고서를 보냅니다. %1</p>").arg(n).repeated(20);
        message.attachments = {{QStringLiteral("보고서-%1.pdf").arg(n),
                                QByteArray(2000 + n % 500, 'x'), "application/pdf", QString()}};
        corpus.append(mime::MessageBuilder::render(message).stored);
    }
    qint64 bytes = 0;
    for (const QByteArray& message : corpus)
        bytes += message.size();

    QElapsedTimer timer;
    timer.start();
    qsizetype parts = 0;
    for (const QByteArray& source : corpus) {
        const mime::MimeMessage message = mime::MimeMessage::parse(source);
        parts += message.parts().size();
        (void)message.subject();
        (void)message.from();
        (void)message.plainText();
    }
    const double ours = timer.nsecsElapsed() / 1e9;
    // Six parts each: mixed, related, alternative, plain text, HTML and the PDF. The related level
    // is there even without an inline image.
    EXPECT_EQ(parts, qsizetype(kParsed) * 6);

    timer.restart();
    for (const QByteArray& source : corpus) {
        GMimeStream* stream =
            g_mime_stream_mem_new_with_buffer(source.constData(), size_t(source.size()));
        GMimeParser* parser = g_mime_parser_new_with_stream(stream);
        GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
        // Each turn owns these three objects; without the releases memory would grow over the
        // 10,000 messages.
        g_object_unref(message);
        g_object_unref(parser);
        g_object_unref(stream);
    }
    const double gmime = timer.nsecsElapsed() / 1e9;
    std::printf("bench: MIME parse of %d messages (%.1f MB): ours %.0f msg/s, GMime's own "
                "parser loop %.0f msg/s (ours copies out headers, parts and decoded "
                "contents)\n",
                kParsed, bytes / 1e6, kParsed / ours, kParsed / gmime);
}
