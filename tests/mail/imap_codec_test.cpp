/*
 * Tests how IMAP commands are put into bytes: mailbox names in modified UTF-7, message number
 * sets, string arguments and search terms. A command collects its arguments first and is cut into
 * chunks by wire(), where a chunk is some text and the literal that follows it. Bad arguments
 * throw while the command is being built, before any bytes exist to send.
 */
#include <gtest/gtest.h>

#include "mail/imap/imap_command.h"
#include "mail/imap/modified_utf7.h"
#include "mail/imap/search_query.h"
#include "mail/imap/sequence_set.h"
#include "mail/net/mail_error.h"
#include "support/failure_of.h"

using namespace mail;
using namespace mail::imap;
using brindle::test::failureOf;

namespace {

// Joins the chunks in sending order, the text of each before its literal, to give the full byte
// stream for the tag a1.
QByteArray wireText(const ImapCommand& command, bool literalPlus = false) {
    QByteArray text;
    for (const ImapCommand::Chunk& chunk : command.wire("a1", literalPlus))
        text += chunk.text + chunk.literal;
    return text;
}

} // namespace

TEST(ModifiedUtf7, EncodesAndDecodesTheRfcExamplesAndKorean) {
    // An ampersand is written as "&-", and other non-ASCII runs become base64 of their UTF-16
    // bytes, with a comma in place of the slash. For example 한 is U+D55C, the bytes D5 5C, which
    // give the sextets 53, 21 and 48 and so "&1Vw-".
    const struct {
        QString name;
        QByteArray encoded;
    } cases[] = {
        {QStringLiteral("INBOX"), "INBOX"},
        {QStringLiteral("Tom & Jerry"), "Tom &- Jerry"},
        {QStringLiteral("~peter/mail/台北/日本語"), "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
        {QStringLiteral("받은편지함"), "&vBvHQNO4ycDVaA-"},
        {QStringLiteral("프로젝트/2024 보고서"), "&1QS4XMgd0rg-/2024 &vPSs4MEc-"},
        {QStringLiteral("a&b한"), "a&-b&1Vw-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModifiedUtf7::encode(c.name), c.encoded) << c.name.toStdString();
        EXPECT_EQ(ModifiedUtf7::decode(c.encoded), c.name) << c.encoded.toStdString();
    }
}

TEST(ModifiedUtf7, NeverEmitsControlCharactersAndKeepsMalformedRuns) {
    // The explicit length of 6 keeps the NUL and the character after it, where a plain C string
    // would end at "b".
    const QString name = QString::fromUtf8("a\r\nb\0c", 6);
    const QByteArray encoded = ModifiedUtf7::encode(name);
    for (char c : encoded)
        EXPECT_GE(uchar(c), 0x20);
    EXPECT_EQ(ModifiedUtf7::decode(encoded), name);
    EXPECT_EQ(ModifiedUtf7::decode("broken&!!-tail"), QStringLiteral("broken&!!-tail"));
    // Raw UTF-8 bytes in a name from the server are also understood, although encode() would not
    // write them.
    EXPECT_EQ(ModifiedUtf7::decode("\xeb\xb0\x9b"), QStringLiteral("받"));
}

TEST(SequenceSet, WritesParsesAndCountsRanges) {
    // The numbers are sorted and neighbours merged, so 7, 1, 2, 3, 9, 8 become two ranges.
    EXPECT_EQ(SequenceSet::of({7, 1, 2, 3, 9, 8}).toBytes(), "1:3,7:9");
    EXPECT_EQ(SequenceSet::from(71).toBytes(), "71:*");
    EXPECT_EQ(SequenceSet::range(21, 70).toBytes(), "21:70");
    const auto parsed = SequenceSet::parse("41,43:116,5:3");
    ASSERT_TRUE(parsed);
    // 41 counts as one, 43:116 as 116 - 43 + 1 = 74, and the reversed 5:3 as three, which is also
    // why 4 is contained.
    EXPECT_EQ(parsed->count(), 1 + 74 + 3u);
    EXPECT_TRUE(parsed->contains(4));
    EXPECT_FALSE(parsed->contains(42));
    // A huge range is counted, not expanded.
    EXPECT_EQ(SequenceSet::parse("1:4294967295")->count(), 4294967295ull);
    // The set itself is valid, but numbers() gives no list for a range this large.
    EXPECT_FALSE(SequenceSet::parse("1:4294967295")->numbers());
    EXPECT_FALSE(SequenceSet::parse("0"));
    EXPECT_FALSE(SequenceSet::parse("a:b"));
    EXPECT_TRUE(SequenceSet::from(5).contains(100000));
}

TEST(ImapCommand, QuotesPlainTextAndSendsEverythingElseAsLiterals) {
    EXPECT_EQ(wireText(ImapCommand("SELECT").string("Sent \"Mail\" \\x")),
              "a1 SELECT \"Sent \\\"Mail\\\" \\\\x\"\r\n");
    // CR and LF can never be quoted: the text goes as a literal and ends no line.
    const QList<ImapCommand::Chunk> chunks =
        ImapCommand("LOGIN").string("me").secret("pa\r\nss").wire("a1", false);
    // A chunk ends where a literal ends, since the client may have to wait for the server before
    // sending the literal. The announced 6 counts "pa", CR, LF and "ss", and the last chunk holds
    // just the line end.
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].text, "a1 LOGIN \"me\" {6}\r\n");
    EXPECT_EQ(chunks[0].literal, "pa\r\nss");
    EXPECT_EQ(chunks[1].text, "\r\n");
    EXPECT_EQ(ImapCommand("LOGIN").string("me").secret("pa\r\nss").wire("a1", true)[0].text,
              "a1 LOGIN \"me\" {6+}\r\n");
    // 8-bit text is a literal unless the server accepts UTF-8.
    ImapCommand search("UID SEARCH");
    search.atom("TEXT").string("회의");
    EXPECT_EQ(search.wire("a1", false).size(), 2);
    search.setUtf8Quoting(true);
    EXPECT_EQ(search.wire("a1", false).size(), 1);
    // Length matters as well as content: 2000 plain letters go as a literal.
    EXPECT_EQ(ImapCommand("X").string(QByteArray(2000, 'a')).wire("a1", false).size(), 2);
}

TEST(ImapCommand, RefusesNulBadFlagsAndHidesSecretsFromTheLog) {
    EXPECT_THROW(ImapCommand("LOGIN").secret(QByteArray("a\0b", 3)), MailError);
    EXPECT_THROW(ImapCommand("APPEND").literal(QByteArray("a\0b", 3)), MailError);
    // Flags are written without quotes, so text that would close the list or end the line is
    // refused as the flag is added.
    EXPECT_THROW(ImapCommand("STORE").flagList({"\\Seen) a2 LOGOUT"}), MailError);
    EXPECT_THROW(ImapCommand("STORE").flagList({"\\Se\r\nen"}), MailError);
    EXPECT_THROW(ImapCommand("STORE").atom("1\r\n"), MailError);
    EXPECT_NO_THROW(ImapCommand("STORE").flagList({"\\Seen", "$Forwarded", "Junk"}));
    EXPECT_EQ(failureOf<MailError>([] { ImapCommand("LOGIN").secret(QByteArray("\0", 1)); }).kind(),
              ErrorKind::InvalidInput);
    const ImapCommand login = ImapCommand("LOGIN").string("me").secret("hunter2");
    EXPECT_FALSE(login.logForm("a1").contains("hunter2"));
    EXPECT_TRUE(login.logForm("a1").contains("<redacted>"));
}

TEST(SearchQuery, PutsUserTextInStringsAndAsksForUtf8OnlyWhenNeeded) {
    const SearchQuery query = SearchQuery::either(SearchQuery::from(QStringLiteral("kim")),
                                                  SearchQuery::subject(QStringLiteral("보고서")));
    EXPECT_TRUE(query.needsUtf8());
    EXPECT_FALSE(SearchQuery::text(QStringLiteral("plain")).needsUtf8());
    ImapCommand command("UID SEARCH");
    query.appendTo(command);
    const QByteArray text = wireText(command, true);
    // The three syllables take three bytes each in UTF-8, hence {9+}. OR stands before its two
    // operands.
    EXPECT_TRUE(text.startsWith("a1 UID SEARCH OR FROM \"kim\" SUBJECT {9+}\r\n"));
    EXPECT_TRUE(text.endsWith("보고서\r\n"));
}
