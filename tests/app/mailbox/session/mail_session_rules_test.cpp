/*
 * Checks the rules of the mailbox session that need no server: which folders are shown and in what
 * order, which messages make up a page, how connect errors are classified, how attachment names
 * are cleaned and how account settings are derived. Most tests feed a table of inputs to one
 * function and compare the results. The last one uses a session that was never connected and
 * expects a refusal from it.
 */
#include <gtest/gtest.h>

#include "mail/net/mail_error.h"
#include "mailbox/session/attachment_file_name.h"
#include "mailbox/session/mail_account_settings.h"
#include "mailbox/session/mail_folder_listing.h"
#include "mailbox/session/mail_gateway_error.h"
#include "mailbox/session/mail_page_range.h"
#include "mailbox/session/mail_session_service.h"
#include "mailbox/session/mail_session_state_error.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using mail::imap::MailboxInfo;
using mail::imap::SequenceSet;

namespace {

// The same UTF-8 text fills both name fields, and '/' is the hierarchy separator that nested names
// below rely on.
MailboxInfo mailbox(const char* name, QList<QByteArray> attributes = {}) {
    return {QString::fromUtf8(name), QByteArray(name), u'/', attributes};
}

} // namespace

TEST(MailFolderListing, DropsArchivesAndUnselectablesAndRanksTheRest) {
    // Thirteen mailboxes go in and seven come out. An archive is known by its \Archive attribute
    // or by its name, in any case, in Korean, or as part of a nested path; Parent goes because
    // \Noselect means it cannot be opened. Projects stays ahead of Clients, so folders without a
    // role keep the order they came in instead of being sorted by name.
    const QList<MailboxInfo> arranged = MailFolderListing::arrange(
        {mailbox("Trash", {"\\Trash"}), mailbox("Projects"), mailbox("Junk", {"\\Junk"}),
         mailbox("Archive"), mailbox("Old ARCHIVES"), mailbox("아카이브"),
         mailbox("Stored", {"\\Archive"}), mailbox("Parent", {"\\Noselect", "\\HasChildren"}),
         mailbox("Drafts", {"\\Drafts"}), mailbox("Sent", {"\\Sent"}), mailbox("INBOX"),
         mailbox("Parent/2024/archive-old"), mailbox("Clients")});
    QStringList names;
    for (const MailboxInfo& info : arranged)
        names.append(info.name);
    EXPECT_EQ(names,
              (QStringList{"INBOX", "Sent", "Drafts", "Projects", "Clients", "Junk", "Trash"}));

    // The key keeps the full path, which identifies the mailbox on the server, while the display
    // name is the part after the last separator.
    const MailFolder nested = MailFolderListing::toMailFolder(mailbox("Clients/ACME"), {});
    EXPECT_EQ(nested.key, QStringLiteral("Clients/ACME"));
    EXPECT_EQ(nested.displayName, QStringLiteral("ACME"));
    EXPECT_EQ(nested.kind, MailFolderKind::custom);

    // Without an inbox no all-mail folder is put first.
    const QList<MailFolder> withoutInbox = MailFolderListing::withAllMailFolder(
        {MailFolderListing::toMailFolder(mailbox("Sent", {"\\Sent"}), {})});
    ASSERT_EQ(withoutInbox.size(), 1);
    EXPECT_EQ(withoutInbox[0].kind, MailFolderKind::sent);
}

TEST(MailPageRange, CountsPagesFromTheNewest) {
    // Sequence numbers grow with age reversed: 120 is the newest. Page 1 covers the top 50, 71 to
    // 120, and is left open at the upper end. Page 2 ends at 120 - 50 = 70 and starts at 21.
    EXPECT_EQ(mailPageRange(120, 50, 1), SequenceSet::from(71));
    EXPECT_EQ(mailPageRange(120, 50, 2), SequenceSet::range(21, 70));
    // The last page is cut off at 1 and holds the 20 messages left. Page 4 would end at 120 - 150,
    // below 1, so there is no range at all, just as for an empty mailbox.
    EXPECT_EQ(mailPageRange(120, 50, 3), SequenceSet::range(1, 20));
    EXPECT_EQ(mailPageRange(120, 50, 4), std::nullopt);
    EXPECT_EQ(mailPageRange(30, 50, 1), SequenceSet::from(1));
    EXPECT_EQ(mailPageRange(0, 50, 1), std::nullopt);
}

TEST(MailGatewayError, ClassifiesConnectFailures) {
    // For a refusal by the server, its code and text decide, not the error kind. "Invalid
    // credentials" counts as an authentication failure although the kind is Server, and "Server
    // busy" does not although the kind is Authentication. This keeps a busy server from being
    // presented to the user as a wrong password.
    const struct {
        mail::ErrorKind kind;
        QByteArray code;
        const char* text;
        MailGatewayFailureKind expected;
    } cases[] = {
        {mail::ErrorKind::Timeout, {}, "no answer", MailGatewayFailureKind::timeout},
        {mail::ErrorKind::Tls, {}, "host name mismatch", MailGatewayFailureKind::tls},
        {mail::ErrorKind::Network, {}, "refused", MailGatewayFailureKind::network},
        {mail::ErrorKind::Authentication, "AUTHENTICATIONFAILED", "Authentication failed.",
         MailGatewayFailureKind::authentication},
        {mail::ErrorKind::Server,
         {},
         "Invalid credentials (Failure)",
         MailGatewayFailureKind::authentication},
        {mail::ErrorKind::Authentication, {}, "Server busy", MailGatewayFailureKind::server},
        {mail::ErrorKind::Server, "UNAVAILABLE", "Try later", MailGatewayFailureKind::server},
        {mail::ErrorKind::Protocol, {}, "garbage", MailGatewayFailureKind::server},
    };
    // LOGIN where the server offers no AUTH=PLAIN: the command's name is no verdict.
    for (const char* command : {"AUTHENTICATE", "LOGIN"}) {
        // All eight cases run under both command names, and the result must be the same. A search
        // for "login" in the whole error text would turn "Server busy" into a credential failure
        // under LOGIN.
        for (const auto& c : cases) {
            const MailGatewayError error = MailGatewayError::fromConnectFailure(mail::MailError(
                c.kind, QString::fromLatin1(command), QString::fromUtf8(c.text), c.code));
            EXPECT_EQ(error.kind(), c.expected) << command << " " << c.text;
            // The text shown depends on the kind alone; the server's own wording does not reach
            // it.
            EXPECT_EQ(error.message(), MailGatewayError::connectMessage(c.expected));
        }
    }
    EXPECT_TRUE(isMailCredentialFailure(QStringLiteral("NO LOGIN FAILED")));
    EXPECT_FALSE(isMailCredentialFailure(QStringLiteral("NO [UNAVAILABLE] later")));
}

// The result has to work as a file name on Windows as well as on Unix, so both kinds of path
// separator are cut at, and names that Windows reserves for devices get an underscore even with an
// extension.
TEST(AttachmentFileName, ReducesNamesToSafeBaseNames) {
    // U+202E reverses the text after it, so "invoice", the mark and "fdp.exe" would be displayed
    // as "invoiceexe.pdf". Names with nothing left, such as "..", become "attachment". In the last
    // case 83 characters of 3 bytes plus ".hwp" make 253 bytes in UTF-8; one more would make 256,
    // over the 255 that common file systems allow. The stem is shortened and the extension
    // survives.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("보고서.pdf"), QStringLiteral("보고서.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("C:\\Users\\me\\run.exe"), QStringLiteral("run.exe")},
        {QStringLiteral("a<b>c:d\"e|f?g*.txt"), QStringLiteral("abcdefg.txt")},
        {QStringLiteral("line\r\nbreak.txt"), QStringLiteral("linebreak.txt")},
        {QStringLiteral("invoice\u202Efdp.exe"), QStringLiteral("invoicefdp.exe")},
        {QStringLiteral("CON.txt"), QStringLiteral("_CON.txt")},
        {QStringLiteral("nul"), QStringLiteral("_nul")},
        {QStringLiteral(".bashrc"), QStringLiteral("bashrc")},
        {QStringLiteral("report.pdf. . "), QStringLiteral("report.pdf")},
        {QStringLiteral(".."), QStringLiteral("attachment")},
        {QStringLiteral("/"), QStringLiteral("attachment")},
        {QString(300, u'가') + QStringLiteral(".hwp"), QString(83, u'가') + QStringLiteral(".hwp")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttachmentFileName::safeBaseName(c.name), c.expected) << c.name.toStdString();
}

TEST(MailAccountSettings, UsesTheServiceHostWithTheAddressAsUserName) {
    // Spaces around the address and its capitals are dropped before it becomes the user name for
    // both servers.
    const MailAccountSettings account = createMailAccountSettings(
        QStringLiteral("  Minji.Kim@Brindle.TEST "), QStringLiteral("pw"));
    EXPECT_EQ(account.accountName, QStringLiteral("Brindle"));
    EXPECT_EQ(account.email, QStringLiteral("minji.kim@brindle.test"));
    EXPECT_EQ(account.incoming.userName, account.email);
    EXPECT_EQ(account.outgoing.userName, account.email);
    EXPECT_EQ(account.incoming.security, MailServerSettings::Security::tls);
    EXPECT_EQ(account.outgoing.security, MailServerSettings::Security::startTls);
    EXPECT_EQ(account.incoming.pathSeparator, u'/');
    EXPECT_EQ(account.imapSettings().connectTimeout, std::chrono::seconds(10));
    EXPECT_EQ(account.smtpSettings().clientDomain, account.clientDomain);

    MailServerSettings dotted = account.incoming;
    dotted.pathSeparator = u'.';
    // Only the incoming settings are exchanged. The client domain carries over, so the copy
    // introduces itself to the SMTP server as the original does.
    const MailAccountSettings copy = copyMailAccountWithIncoming(account, dotted);
    EXPECT_EQ(copy.incoming.pathSeparator, u'.');
    EXPECT_EQ(copy.clientDomain, account.clientDomain);
}

TEST(MailSessionService, FailsEveryOperationBeforeConnecting) {
    MailSessionService session;
    EXPECT_FALSE(session.isConnected());
    EXPECT_THROW(session.requireConnectedClient(), MailSessionStateError);
    EXPECT_THROW(runTask(session.listFolders()), MailSessionStateError);
    // With a connection, an empty move quietly does nothing. Here it has to fail, so the
    // connection is checked before the arguments. The same goes for the mark below, whose item
    // names no message.
    EXPECT_THROW(runTask(session.moveMessages({}, MailFolder{})), MailSessionStateError);
    EXPECT_THROW(runTask(session.setSeen(MailListItem(), true)), MailSessionStateError);
    EXPECT_THROW(runTask(session.withConnectedClient(
                     [](mail::imap::ImapClient& client) { return client.noop(); })),
                 MailSessionStateError);
    // Disconnecting without a connection is allowed, so callers need not ask first.
    EXPECT_NO_THROW(runTask(session.disconnect()));
    EXPECT_EQ(MailSessionStateError::message(),
              QStringLiteral("메일 서버에 연결되어 있지 않습니다."));
}
