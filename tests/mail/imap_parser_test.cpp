/*
 * Feeds raw server bytes to the response parser and checks both the responses it builds and the
 * objects decoded from them. Bytes go in through feed(), whole responses come out of next(), and
 * FetchedMessage, MailboxInfo and BodyStructure then turn their values into mail data. The same
 * streams are cut at odd places, because a network read can end anywhere, even inside a literal or
 * between CR and LF.
 */
#include <gtest/gtest.h>

#include "mail/imap/body_structure.h"
#include "mail/imap/fetched_message.h"
#include "mail/imap/imap_response_parser.h"
#include "mail/imap/mailbox_info.h"
#include "mail/net/mail_error.h"

using namespace mail;
using namespace mail::imap;

namespace {

// Cuts the stream into pieces of chunk bytes, where the last may be shorter: 10 bytes with a chunk
// of 3 go in as 3, 3, 3 and 1. The chunk must be above zero or the loop would not advance.
std::vector<ImapResponse> parseAll(const QByteArray& stream, qsizetype chunk) {
    ImapResponseParser parser;
    std::vector<ImapResponse> responses;
    for (qsizetype i = 0; i < stream.size(); i += chunk) {
        parser.feed(QByteArrayView(stream).sliced(i, std::min(chunk, stream.size() - i)));
        // One piece can complete several responses, so next() is called until it has no whole one
        // left.
        while (auto response = parser.next())
            responses.push_back(std::move(*response));
    }
    return responses;
}

// The literal {26} holds a folded subject, with its CR, LF and following space counted. The body
// literal {5} contains a closing bracket that must not end the list.
const QByteArray kFetchWithLiterals =
    "* 12 FETCH (UID 4827 FLAGS (\\Seen $Label1) RFC822.SIZE 4286 ENVELOPE "
    "(\"Wed, 17 Jul 1996 02:23:25 -0700 (PDT)\" {26}\r\nIMAP4rev1 WG\r\n mtg summary "
    "((\"Terry Gray\" NIL \"gray\" \"cac.washington.edu\")) NIL NIL "
    "((NIL NIL \"imap\" \"cac.washington.edu\")) ((\"=?UTF-8?B?6rmA?=\" NIL \"kim\" "
    "\"example.com\")(\"Group\" NIL \"team\" NIL)(NIL NIL \"a\" \"b.c\")(NIL NIL NIL NIL)) "
    "NIL NIL \"<B27397-0100000@cac.washington.edu>\") BODY[] {5}\r\nhe)lo)\r\n"
    "a7 OK [READ-WRITE] done\r\n";

} // namespace

TEST(ImapResponseParser, ReadsTheSameResponsesWhateverTheChunking) {
    // A chunk of 1 splits every token and line end, while 100000 delivers the whole stream at
    // once.
    for (qsizetype chunk : {qsizetype(1), qsizetype(3), qsizetype(64), qsizetype(100000)}) {
        const auto responses = parseAll(kFetchWithLiterals, chunk);
        ASSERT_EQ(responses.size(), 2u) << chunk;
        EXPECT_EQ(responses[0].name, "FETCH");
        EXPECT_EQ(responses[0].number, 12u);
        EXPECT_EQ(responses[1].kind, ImapResponse::Kind::Tagged);
        EXPECT_EQ(responses[1].tag, "a7");
        EXPECT_EQ(responses[1].code, "READ-WRITE");
        EXPECT_EQ(responses[1].text, "done");
    }
}

TEST(ImapResponseParser, DecodesAnEnvelopeWithLiteralsNilsAndGroups) {
    const auto responses = parseAll(kFetchWithLiterals, 7);
    const FetchedMessage message = FetchedMessage::fromValue(12, responses[0].values[0]);
    EXPECT_EQ(message.uid, 4827u);
    EXPECT_EQ(message.size, 4286u);
    // Flags compare without regard to case, as the server wrote \Seen.
    EXPECT_TRUE(message.hasFlag("\\seen"));
    EXPECT_EQ(message.sections.value(""), "he)lo");
    ASSERT_TRUE(message.envelope);
    const ImapEnvelope& envelope = *message.envelope;
    // Unfolding removes the CR and LF but keeps the space after them, so the words stay apart.
    EXPECT_EQ(envelope.subject(), QStringLiteral("IMAP4rev1 WG mtg summary"));
    // 02:23:25 at -0700 is 09:23:25 UTC on 17 July 1996. The zone name in brackets does not
    // disturb the reading.
    EXPECT_EQ(envelope.date().toSecsSinceEpoch(), 837595405);
    ASSERT_EQ(envelope.from.size(), 1);
    EXPECT_EQ(envelope.from[0].name(), QStringLiteral("Terry Gray"));
    EXPECT_EQ(envelope.from[0].address(), QStringLiteral("gray@cac.washington.edu"));
    // A NIL sender stays empty and is not filled in from the From field.
    EXPECT_TRUE(envelope.sender.isEmpty());
    // Group markers are dropped, their members kept.
    ASSERT_EQ(envelope.cc.size(), 2);
    // The name arrives as an encoded word and is decoded on reading.
    EXPECT_EQ(envelope.cc[0].name(), QStringLiteral("김"));
    EXPECT_EQ(envelope.cc[1].address(), QStringLiteral("a@b.c"));
    EXPECT_TRUE(envelope.bcc.isEmpty());
    EXPECT_EQ(envelope.messageId, "<B27397-0100000@cac.washington.edu>");
}

TEST(ImapResponseParser, ReadsStatusCodesListsAndVanished) {
    const auto responses =
        parseAll("* OK [CAPABILITY IMAP4rev1 LITERAL+ AUTH=PLAIN] Dovecot ready.\r\n"
                 "* LIST (\\HasNoChildren \\Sent) \"/\" \"Sent Items\"\r\n"
                 "* LIST (\\Noselect) \".\" {8}\r\n&rACwmA-\r\n"
                 "* VANISHED (EARLIER) 41,43:116\r\n"
                 "* OK [PERMANENTFLAGS (\\Deleted \\Seen \\*)] Limited\r\n"
                 "+ Ready for literal\r\n"
                 "\r\n"
                 "a2 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n",
                 5);
    // Eight lines give seven responses, because the empty line is skipped.
    ASSERT_EQ(responses.size(), 7u);
    EXPECT_EQ(responses[0].code, "CAPABILITY");
    EXPECT_EQ(responses[0].codeArguments, "IMAP4rev1 LITERAL+ AUTH=PLAIN");
    const MailboxInfo sent = MailboxInfo::fromResponse(responses[1], false);
    EXPECT_EQ(sent.name, QStringLiteral("Sent Items"));
    EXPECT_EQ(sent.separator, u'/');
    EXPECT_TRUE(sent.hasAttribute("\\sent"));
    const MailboxInfo korean = MailboxInfo::fromResponse(responses[2], false);
    // This name came as a literal of 8 bytes in modified UTF-7: "rACwmA" holds AC 00 B0 98, the
    // two syllables U+AC00 and U+B098.
    EXPECT_EQ(korean.name, QStringLiteral("가나"));
    EXPECT_FALSE(korean.isSelectable());
    EXPECT_TRUE(responses[3].values[0].isList());
    // The UID set is kept as raw bytes here and is not expanded by the parser.
    EXPECT_EQ(responses[3].values[1].bytes(), "41,43:116");
    EXPECT_EQ(responses[4].codeArguments, "(\\Deleted \\Seen \\*)");
    EXPECT_EQ(responses[5].kind, ImapResponse::Kind::Continuation);
    EXPECT_EQ(responses[6].status, "NO");
    EXPECT_EQ(responses[6].code, "AUTHENTICATIONFAILED");
}

TEST(ImapResponseParser, RefusesMalformedAndOversizedResponses) {
    // These are a list left open, one bracket too many, a literal longer than its data, an
    // unclosed quote, an unknown status word and 80 lists opened without an end.
    const QByteArray bad[] = {
        "* 1 FETCH (UID 1\r\n",
        "* 1 FETCH (UID 1))\r\n",
        "* 1 FETCH (BODY[] {10}\r\nshort)\r\n",
        "* 1 FETCH (ENVELOPE (\"unclosed))\r\n",
        "a1 MAYBE fine\r\n",
        "* SEARCH " + QByteArray(80, '(') + "\r\n",
    };
    for (const QByteArray& stream : bad) {
        ImapResponseParser parser;
        parser.feed(stream);
        // The second line matters for the short literal: "short)" with its line end is 8 bytes, so
        // the announced 10 swallow "a9" as well and the rest no longer fits. feed() just takes the
        // bytes, and the error comes from next().
        parser.feed("a9 OK x\r\n");
        EXPECT_THROW(parser.next(), MailError) << stream.left(40).toStdString();
    }
    ImapResponseParser huge;
    huge.feed("* 1 FETCH (BODY[] {99999999999})\r\n");
    // No literal data was fed, so the announced size alone must cause the refusal.
    EXPECT_THROW(huge.next(), MailError);
    // An unknown response that does not tokenise is harmless and skipped over.
    ImapResponseParser lenient;
    lenient.feed("* XWEIRD ) stuff\r\na1 OK\r\n");
    EXPECT_EQ(lenient.next()->name, "XWEIRD");
    EXPECT_EQ(lenient.next()->tag, "a1");
}

TEST(BodyStructure, NumbersSectionsAndReadsDispositions) {
    // The nesting gives the section numbers. Part 1 of the mixed root is the related group, whose
    // part 1.1 is the alternative with 1.1.1 and 1.1.2, and the image follows as 1.2. The PDF is
    // part 2 of the root.
    const auto responses = parseAll(
        "* 1 FETCH (BODYSTRUCTURE ((((\"text\" \"plain\" (\"charset\" \"utf-8\") NIL NIL "
        "\"quoted-printable\" 120 4 NIL NIL NIL NIL)(\"text\" \"html\" (\"charset\" \"utf-8\") "
        "NIL NIL \"7bit\" 300 9 NIL NIL NIL NIL) \"alternative\" (\"boundary\" \"b2\") NIL NIL "
        "NIL)(\"image\" \"png\" (\"name\" \"a.png\") \"<img1>\" NIL \"base64\" 2000 NIL "
        "(\"inline\" (\"filename\" \"a.png\")) NIL NIL) \"related\" (\"boundary\" \"b1\") NIL "
        "NIL NIL)(\"application\" \"pdf\" (\"name\" \"r.pdf\") NIL NIL \"base64\" 500000 NIL "
        "(\"attachment\" (\"filename\" \"r.pdf\")) NIL NIL) \"mixed\" (\"boundary\" \"b0\") "
        "NIL NIL NIL))\r\n",
        9);
    const FetchedMessage message = FetchedMessage::fromValue(1, responses[0].values[0]);
    ASSERT_TRUE(message.bodyStructure);
    const BodyStructure& root = *message.bodyStructure;
    EXPECT_EQ(root.subtype, "mixed");
    EXPECT_EQ(root.parameters.value("boundary"), "b0");
    // leaves() returns the parts without children in document order, so the three multipart
    // containers are not among them.
    const auto leaves = root.leaves();
    ASSERT_EQ(leaves.size(), 4);
    EXPECT_EQ(leaves[0]->section, "1.1.1");
    EXPECT_EQ(leaves[1]->section, "1.1.2");
    EXPECT_EQ(leaves[2]->section, "1.2");
    EXPECT_EQ(leaves[2]->disposition, "inline");
    EXPECT_EQ(leaves[3]->section, "2");
    EXPECT_TRUE(leaves[3]->isAttachment());
    EXPECT_EQ(leaves[3]->size, 500000u);

    const auto single = parseAll("* 2 FETCH (BODYSTRUCTURE (\"TEXT\" \"PLAIN\" NIL NIL NIL "
                                 "\"7BIT\" 10 1))\r\n",
                                 100);
    // The temporary message ends with this statement, so the structure is taken as a value and not
    // as a reference.
    const BodyStructure part = *FetchedMessage::fromValue(2, single[0].values[0]).bodyStructure;
    // A message that is not multipart still has a section number, 1, which is what a fetch of its
    // text has to name.
    EXPECT_EQ(part.section, "1");
    // Type and encoding are turned into small letters, so later comparisons need no care about
    // case.
    EXPECT_EQ(part.type, "text");
    EXPECT_EQ(part.encoding, "7bit");
}
