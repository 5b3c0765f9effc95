/*
 * Runs the SMTP client against the harness mail server and then reads the spool to see what really
 * arrived, so both the client's own report and the server's record are checked. Each test creates
 * its own account and looks up spooled mail by that sender address. The last test also drives an
 * IMAP client, collecting the protocol log of both through a process-wide message handler, which
 * has to be put back afterwards.
 */
#include <QLoggingCategory>
#include <QMutex>

#include <gtest/gtest.h>

#include "mail/mime/message_builder.h"
#include "mail/net/mail_error.h"
#include "mail/smtp/smtp_client.h"
#include "support/failure_of.h"
#include "support/harness.h"
#include "support/mail_server_fixture.h"
#include "support/mail_test_settings.h"
#include "support/run_task.h"

using namespace mail;
using namespace mail::smtp;
using namespace brindle::test;

namespace {

// Each step is run to its end before the next, since login needs the connection to be up. The
// caller owns the client.
std::unique_ptr<SmtpClient> loggedIn(const MailAccount& account) {
    auto client = std::make_unique<SmtpClient>(harnessSmtp());
    runTask(client->connectToServer());
    runTask(client->login(account.address, account.password));
    return client;
}

// A Qt message handler is a plain function pointer and cannot carry state, so the captured lines
// live here. Messages may come from any thread, hence the mutex.
QStringList loggedMessages;
QMutex logMutex;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    QMutexLocker lock(&logMutex);
    loggedMessages << message;
}

} // namespace

TEST(SmtpServer, SendsOverStartTlsWithTheClientDomainAndNoBccHeader) {
    const MailAccount account = createMailAccount("smtp");
    const auto client = loggedIn(account);
    EXPECT_TRUE(client->capabilities().hasAuth("PLAIN"));

    mime::OutgoingMessage message;
    message.from = {QStringLiteral("보내는 사람"), account.address};
    message.to = {{QString(), QStringLiteral("to@example.com")}};
    message.cc = {{QString(), QStringLiteral("cc@example.com")}};
    // The Bcc address is given to the envelope below, so it gets the mail, but it must leave no
    // trace in the transmitted bytes.
    message.bcc = {{QString(), QStringLiteral("secret@example.com")}};
    message.subject = QStringLiteral("보고");
    // A line that starts with a dot has a special meaning in SMTP data: a lone dot ends the
    // message, and the receiver strips one leading dot. The byte comparison at the end of the test
    // would show a dot lost or added on the way.
    message.plainText = QStringLiteral("line one\n.starts with a dot\n..two dots\n");
    message.html = QStringLiteral("<p>hi</p>");
    message.textEncoding = mime::OutgoingMessage::TextEncoding::Together;
    const mime::MessageBuilder::Rendered rendered = mime::MessageBuilder::render(message);
    const SmtpSendResult result = runTask(
        client->send({account.address, {"to@example.com", "cc@example.com", "secret@example.com"}},
                     rendered.transmitted));
    EXPECT_TRUE(result.refused.isEmpty());
    EXPECT_EQ(result.accepted.size(), 3);
    runTask(client->quit());
    EXPECT_FALSE(client->isConnected());

    const QList<Spooled> spooled = spooledFor(account.address);
    // Stops the test here if nothing arrived, because the lines below index the first entry.
    ASSERT_EQ(spooled.size(), 1);
    EXPECT_EQ(spooled[0].envelope.value("ehlo").toString(), harnessValue("BRINDLE_CLIENT_DOMAIN"));
    EXPECT_EQ(spooled[0].envelope.value("from").toString(), account.address);
    EXPECT_EQ(texts(spooled[0].envelope.value("to")),
              (QStringList{"to@example.com", "cc@example.com", "secret@example.com"}));
    // The transmitted copy names no Bcc recipient, and arrives as it was rendered.
    EXPECT_FALSE(spooled[0].message.contains("secret@example.com"));
    EXPECT_FALSE(spooled[0].message.contains("Bcc"));
    EXPECT_EQ(spooled[0].message, rendered.transmitted);
}

TEST(SmtpServer, ReportsRefusedRecipients) {
    const MailAccount account = createMailAccount("refuse");
    const auto client = loggedIn(account);
    const QByteArray message = simpleMessage("refusals");
    const MailError error = failureOf<MailError>(
        client->send({account.address, {"ok@example.com", "reject-me@example.com"}}, message));
    EXPECT_EQ(error.kind(), ErrorKind::Server);
    EXPECT_EQ(error.responseCode(), "550");
    EXPECT_TRUE(error.serverText().contains("reject-me@example.com"));
    EXPECT_TRUE(spooledFor(account.address).isEmpty());

    // The session is still good, and may send to the recipients that were accepted.
    SmtpEnvelope lenient{account.address, {"ok@example.com", "reject-me@example.com"}, false};
    // The false in the envelope allows a partial send: the same two recipients now give one
    // accepted and one refused with 550, and no error is raised.
    const SmtpSendResult result = runTask(client->send(lenient, message));
    EXPECT_EQ(result.accepted, QStringList{"ok@example.com"});
    ASSERT_EQ(result.refused.size(), 1);
    EXPECT_EQ(result.refused[0].address, QStringLiteral("reject-me@example.com"));
    EXPECT_EQ(result.refused[0].code, 550);
    const QList<Spooled> spooled = spooledFor(account.address);
    // The count covers both attempts, so a single entry also confirms that the failed one
    // delivered nothing.
    ASSERT_EQ(spooled.size(), 1);
    EXPECT_EQ(texts(spooled[0].envelope.value("to")), QStringList{"ok@example.com"});
}

TEST(SmtpServer, AsksForSmtpUtf8OnlyWhenAnAddressNeedsIt) {
    const MailAccount account = createMailAccount("utf8");
    const auto client = loggedIn(account);
    // Without the server's offer the client could not ask for the extension, and the checks below
    // would say nothing.
    ASSERT_TRUE(client->capabilities().has("SMTPUTF8"));
    const QByteArray message = simpleMessage("international");
    runTask(client->send({account.address, {"plain@example.com"}}, message));
    runTask(client->send({account.address, {QStringLiteral("받는이@예시.한국")}}, message));

    const QList<Spooled> spooled = spooledFor(account.address);
    ASSERT_EQ(spooled.size(), 2);
    // The spool lists the mails in sending order. The ASCII address went first and carries no
    // option; the Korean one needs SMTPUTF8 and arrives unchanged.
    EXPECT_EQ(texts(spooled[0].envelope.value("options")), QStringList{});
    EXPECT_EQ(texts(spooled[1].envelope.value("options")), QStringList{"SMTPUTF8"});
    EXPECT_EQ(texts(spooled[1].envelope.value("to")),
              QStringList{QStringLiteral("받는이@예시.한국")});
}

TEST(SmtpServer, RefusesAWrongPasswordAsAuthentication) {
    const MailAccount account = createMailAccount("smtpauth");
    SmtpClient client(harnessSmtp());
    runTask(client.connectToServer());
    const MailError error =
        failureOf<MailError>(client.login(account.address, QStringLiteral("wrong")));
    // A 535 reply to login has its own kind, apart from the Server kind that a refused recipient
    // gives, so callers can tell a bad password from other refusals.
    EXPECT_EQ(error.kind(), ErrorKind::Authentication);
    EXPECT_EQ(error.responseCode(), "535");
}

TEST(ProtocolLog, NeverContainsThePasswordOrTheAuthLine) {
    const MailAccount account = createMailAccount("logging");
    // AUTH PLAIN sends NUL, user, NUL, password in base64. For user "a" and password "b" that is
    // "AGEAYg==", in which the password cannot be seen, so searching the log for the clear
    // password alone would miss it.
    const QByteArray token = (QByteArray(1, '\0') + account.address.toUtf8() + QByteArray(1, '\0') +
                              account.password.toUtf8())
                                 .toBase64();
    // Turns on the protocol's debug output, without which there would be nothing to search.
    QLoggingCategory::setFilterRules(QStringLiteral("brindle.mail.protocol.debug=true"));
    loggedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    {
        const auto smtp = loggedIn(account);
        runTask(smtp->quit());
        DovecotAccount imap{account, nullptr};
        imap.client = imap.connectAnother();
        // The subject travels both ways: append sends it and the fetch reads it back. The mailbox
        // must be selected before the fetch, as sequence numbers count within the selected one.
        runTask(imap.client->append(QStringLiteral("INBOX"), simpleMessage("private-subject")));
        runTask(imap.client->select(QStringLiteral("INBOX")));
        runTask(imap.client->fetch(imap::SequenceSet::from(1), imap::FetchRequest::summary(),
                                   imap::ImapClient::Numbers::Sequence));
        runTask(imap.client->logout());
    }
    // Restored only after the block has destroyed both clients, so anything they log while closing
    // is captured too.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    const QString all = loggedMessages.join(u'\n');
    // These checks come first because an empty log would pass every check for absence. They show
    // that the login lines of both protocols were logged.
    EXPECT_TRUE(all.contains("AUTH PLAIN <redacted>"));
    EXPECT_TRUE(all.contains("AUTHENTICATE PLAIN"));
    EXPECT_TRUE(all.contains("EHLO"));
    EXPECT_TRUE(all.contains("FETCH"));
    EXPECT_FALSE(all.contains(account.password));
    EXPECT_FALSE(all.contains(QString::fromLatin1(token)));
    // Nor the mail itself, sent or received.
    EXPECT_FALSE(all.contains("private-subject"));
}
