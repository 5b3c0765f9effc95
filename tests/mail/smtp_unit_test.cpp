/*
 * Checks the SMTP parts without a real mail server. The first tests feed lines and bytes straight
 * to the capability parser, the reply reader and the data framing. The rest let a client connect
 * to a scripted server that plays a fixed dialogue, where the number of lines the server received
 * shows how far the client got before it gave up.
 */
#include <gtest/gtest.h>

#include "mail/net/mail_error.h"
#include "mail/smtp/ehlo_capabilities.h"
#include "mail/smtp/smtp_client.h"
#include "mail/smtp/smtp_reply.h"
#include "support/failure_of.h"
#include "support/mail_test_settings.h"
#include "support/run_task.h"
#include "support/scripted_server.h"

using namespace mail;
using namespace mail::smtp;
using namespace brindle::test;

TEST(EhloCapabilities, ReadsOnly250LinesAndTheKnownAuthMechanisms) {
    const EhloCapabilities parsed =
        EhloCapabilities::parse({"250-mail.example.com Hello", "250-AUTH PLAIN LOGIN",
                                 "220-AUTH CRAM-MD5", "250-8BITMIME", "250 STARTTLS"});
    // CRAM-MD5 stands on a 220 line, so it does not count. The four 250 lines give four
    // capabilities, which means the greeting line is among them.
    EXPECT_EQ(parsed.authMechanisms, (QList<QByteArray>{"PLAIN", "LOGIN"}));
    EXPECT_TRUE(parsed.has("starttls"));
    EXPECT_TRUE(parsed.has("8BITMIME"));
    EXPECT_FALSE(parsed.has("SMTPUTF8"));
    EXPECT_EQ(parsed.capabilities.size(), 4);
    // The result does not follow the server's order: CRAM-MD5 comes before XOAUTH2. Names are
    // compared whole, so XPLAINX is not taken for PLAIN, and SCRAM-SHA-1 is left out.
    EXPECT_EQ(
        EhloCapabilities::parse({"250 AUTH XOAUTH2 CRAM-MD5 XPLAINX SCRAM-SHA-1"}).authMechanisms,
        (QList<QByteArray>{"CRAM-MD5", "XOAUTH2"}));
}

TEST(SmtpReplyReader, JoinsContinuationLinesAndRefusesNonSmtp) {
    SmtpReplyReader reader;
    // A hyphen after the code means more lines follow and a blank marks the last one; addLine
    // returns true once the reply is complete and can be taken.
    EXPECT_FALSE(reader.addLine("250-first"));
    EXPECT_TRUE(reader.addLine("250 5.1.0 last"));
    const SmtpReply reply = reader.take();
    EXPECT_EQ(reply.code, 250);
    EXPECT_EQ(reply.lines, (QList<QByteArray>{"first", "5.1.0 last"}));
    const SmtpReply refusal{550, {"5.1.1 no such user"}};
    EXPECT_EQ(refusal.enhancedCode(), "5.1.1");
    for (const QByteArray& bad : {QByteArray("hello"), QByteArray("25"), QByteArray("250xyz")}) {
        SmtpReplyReader fresh;
        EXPECT_THROW(fresh.addLine(bad), MailError) << bad.toStdString();
    }
    SmtpReplyReader mixed;
    mixed.addLine("250-a");
    // All lines of one reply must carry the same code, so a change from 250 to 550 is an error.
    EXPECT_THROW(mixed.addLine("550 b"), MailError);
}

TEST(SmtpClient, DotStuffsAndEndsDataWithCrlf) {
    // A bare LF and a bare CR each become CRLF, and each starts a new line for the dot rule, so
    // "..c" goes out as "...c". A message that already ends in CRLF gets no second one before the
    // final dot.
    EXPECT_EQ(SmtpClient::dataBlock("a\n.b\r\n..c\rd"), "a\r\n..b\r\n...c\r\nd\r\n.\r\n");
    EXPECT_EQ(SmtpClient::dataBlock(".\r\n"), "..\r\n.\r\n");
    EXPECT_EQ(SmtpClient::dataBlock(""), ".\r\n");

    // Sent in parts, the same bytes: a part ends only between lines.
    const QByteArray message = "a\n.b\r\n..c\rd\r\n\r\n.e\n" + QByteArray(300, 'x') + "\r\n.";
    // The size is a target and not a limit: with 1, or with 64 for the line of 300 characters, a
    // part still holds at least one whole line.
    for (const qsizetype size : {1, 2, 5, 64, 1000}) {
        SmtpClient::DataStuffer stuffer(message);
        QByteArray joined;
        while (!stuffer.atEnd()) {
            const QByteArray part = stuffer.next(size);
            EXPECT_TRUE(part.endsWith("\r\n")) << size;
            joined += part;
        }
        EXPECT_EQ(joined, SmtpClient::dataBlock(message)) << size;
    }
}

TEST(SmtpFakeServer, RefusesAServerWithoutStartTlsBeforeAnyCredential) {
    ScriptedServer server(ScriptedServer::Mode::plain);
    server.send("220 mail ESMTP\r\n")
        .expect("^EHLO client.brindle.test$",
                "250-mail\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
    SmtpClient client(fakeSmtp(server.port()));
    const MailError error = failureOf<MailError>(client.connectToServer());
    EXPECT_EQ(error.kind(), ErrorKind::Server);
    EXPECT_EQ(error.command(), QStringLiteral("STARTTLS"));
    // Only the EHLO was received. AUTH was on offer, but the client stops when STARTTLS is not.
    EXPECT_EQ(server.lines().size(), 1);
    EXPECT_FALSE(client.isConnected());
}

TEST(SmtpFakeServer, RefusesAResponseInjectedBeforeTheTlsHandshake) {
    ScriptedServer server(ScriptedServer::Mode::plain);
    // The two 250 lines follow the go-ahead in clear text, ahead of the handshake. Taken as the
    // answer to the next EHLO, they would pass for something the server said under TLS, so the
    // client must fail instead.
    server.send("220 mail ESMTP\r\n")
        .expect("^EHLO", "250-mail\r\n250 STARTTLS\r\n")
        .expect("^STARTTLS$", "220 go ahead\r\n250-mail\r\n250 AUTH PLAIN\r\n")
        .startTls();
    SmtpClient client(fakeSmtp(server.port()));
    EXPECT_EQ(failureOf<MailError>(client.connectToServer()).kind(), ErrorKind::Protocol);
    EXPECT_EQ(server.lines().size(), 2);
}

TEST(SmtpFakeServer, UpgradesGreetsAgainAndRefusesAnImpostorCertificate) {
    for (const char* certificate : {"server", "other-host"}) {
        ScriptedServer server(ScriptedServer::Mode::plain, certificate);
        server.send("220 mail ESMTP\r\n")
            .expect("^EHLO", "250-mail\r\n250 STARTTLS\r\n")
            .expect("^STARTTLS$", "220 go ahead\r\n")
            .startTls()
            .expect("^EHLO client.brindle.test$", "250-mail\r\n250 AUTH PLAIN\r\n");
        SmtpClient client(fakeSmtp(server.port()));
        if (QByteArray(certificate) == "server") {
            runTask(client.connectToServer());
            // AUTH appears only in the reply after the handshake, so this holds only if the client
            // greets again and uses the new list.
            EXPECT_TRUE(client.capabilities().hasAuth("PLAIN"));
            EXPECT_TRUE(server.mismatch().isEmpty()) << server.mismatch().toStdString();
            continue;
        }
        EXPECT_EQ(failureOf<MailError>(client.connectToServer()).kind(), ErrorKind::Tls);
        // With the wrong certificate the client stops after EHLO and STARTTLS, and the second EHLO
        // is never sent.
        EXPECT_EQ(server.lines().size(), 2);
    }
}
