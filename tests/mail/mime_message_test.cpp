/*
 * Checks the MIME code in both directions without a server: reading a message, choosing what to
 * show of it, and writing one. MimeMessage::parse turns bytes into a flat list of parts with
 * section numbers, and MessageLayout::of sorts those parts into body blocks and listed files.
 * MessageBuilder::render returns a stored and a transmitted copy, which the tests mostly parse
 * again to see that names, texts and contents survive the round trip. A layout refers to its parts
 * by pointer, so the tests keep the MimeMessage in a variable while they use the layout.
 */
#include <QRegularExpression>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include "mail/mime/message_builder.h"
#include "mail/mime/message_layout.h"
#include "mail/mime/mime_message.h"
#include "mail/net/mail_error.h"

using namespace mail;
using namespace mail::mime;

namespace {

// A received message with the forms other mail programs use: encoded words split in two, a legacy
// Korean charset, quoted-printable, a percent-encoded file name and a forwarded message. The
// nesting is mixed, related, alternative, and the tests index the parts by position, so a part
// added here shifts the numbers they use.
const QByteArray kReceived =
    "From: =?UTF-8?B?7JWI?= =?UTF-8?B?64WV?= <sender@example.kr>\r\n"
    "To: a@example.com, \"B\" <b@example.com>\r\n"
    "Subject: =?ks_c_5601-1987?B?jGO55g==?= =?ks_c_5601-1987?B?sKLHzw==?=\r\n"
    "Date: Tue, 02 Jan 2024 09:30:00 +0900\r\n"
    "Message-ID: <m1@example.kr>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"outer\"\r\n"
    "\r\n"
    "--outer\r\n"
    "Content-Type: multipart/related; boundary=\"rel\"\r\n"
    "\r\n"
    "--rel\r\n"
    "Content-Type: multipart/alternative; boundary=\"alt\"\r\n"
    "\r\n"
    "--alt\r\n"
    "Content-Type: text/plain; charset=ks_c_5601-1987\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "jGO55rCix88=\r\n"
    "--alt\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "<p>caf=C3=A9 <img src=3D\"cid:logo@x\"></p>\r\n"
    "--alt--\r\n"
    "--rel\r\n"
    "Content-Type: image/png; name=logo.png\r\n"
    "Content-ID: <logo@x>\r\n"
    "Content-Location: logo.png\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "iVBORw0KGgo=\r\n"
    "--rel--\r\n"
    "--outer\r\n"
    "Content-Type: application/pdf; name=\"=?euc-kr?B?uriw7bytLnBkZg==?=\"\r\n"
    "Content-Disposition: attachment;\r\n"
    " filename*=UTF-8''%EB%B3%B4%EA%B3%A0%EC%84%9C.pdf\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0=\r\n"
    "--outer\r\n"
    "Content-Type: message/rfc822\r\n"
    "Content-Disposition: attachment; filename=fwd.eml\r\n"
    "\r\n"
    "Subject: inner\r\n"
    "\r\n"
    "inner body\r\n"
    "--outer--\r\n";

// Fills each kind of content once, so the rendered tree has its full seven parts. The HTML refers
// to the inline image by the same content ID the image carries, and the text has bare LFs and a
// line that starts with a dot, both of which the builder tests check.
OutgoingMessage sample() {
    OutgoingMessage message;
    message.from = {QStringLiteral("홍길동"), QStringLiteral("gildong@brindle.test")};
    message.to = {{QString(), QStringLiteral("to1@example.com")},
                  {QString(), QStringLiteral("to2@example.com")}};
    message.cc = {{QString(), QStringLiteral("cc@example.com")}};
    message.bcc = {{QString(), QStringLiteral("hidden1@example.com")},
                   {QString(), QStringLiteral("hidden2@example.com")}};
    message.subject = QStringLiteral("주간 보고서 (2024)");
    message.plainText = QStringLiteral("안녕하세요.\n.first dot\n");
    message.html = QStringLiteral("<p>안녕하세요.</p><img src=\"cid:brindle-1-0\">");
    // The length is given because the bytes hold a NUL, at which a plain string literal would end.
    message.inlineImages = {{QStringLiteral("inline-1.png"), QByteArray("\x89PNG\0\x01", 6),
                             "image/png", QStringLiteral("brindle-1-0")}};
    message.attachments = {
        {QStringLiteral("최종 보고서.PDF"), QByteArray(3000, 'x'), "application/pdf", QString()}};
    return message;
}

// Reads just the header block, up to the first blank line. Lines that start with a space or tab
// continue the header above, so a colon in them, as in a time, does not make a name.
QList<QByteArray> headerNames(const QByteArray& rendered) {
    QList<QByteArray> names;
    for (const QByteArray& line : rendered.left(rendered.indexOf("\r\n\r\n")).split('\n')) {
        if (!line.startsWith(' ') && !line.startsWith('\t') && line.contains(':'))
            names.append(line.left(line.indexOf(':')));
    }
    return names;
}

// "plain|html" sections per body block, then the listed sections: "1.1|1.2 2| / 3".
QByteArray describe(const MessageLayout& layout) {
    QList<QByteArray> body;
    // A missing text leaves its side empty, so "|2" is a block with HTML alone, and a layout
    // without blocks starts with " / ".
    for (const MessageLayout::Block& block : layout.body)
        body.append((block.plain ? block.plain->section : "") + '|' +
                    (block.html ? block.html->section : ""));
    QList<QByteArray> listed;
    for (const MimePart* part : layout.listed)
        listed.append(part->section);
    return body.join(' ') + " / " + listed.join(' ');
}

// Makes one part whose body repeats its type, so a test can tell from the content which part it
// has. Extra headers must each end in CRLF; the blank line is added here.
QByteArray leaf(const QByteArray& type, const QByteArray& headers = {}) {
    return "Content-Type: " + type + "\r\n" + headers + "\r\n" + type + " content\r\n";
}

// Joins finished parts, which must end in CRLF, into a multipart. The boundary comes from the
// subtype and the number of parts: mixed with three parts gets b-mixed3, and nested levels of the
// same subtype and count share one. Extra parameters bring their own leading semicolon.
QByteArray multipart(const QByteArray& subtype, const QList<QByteArray>& parts,
                     const QByteArray& parameters = {}) {
    const QByteArray boundary = "b-" + subtype + QByteArray::number(parts.size());
    QByteArray text =
        "Content-Type: multipart/" + subtype + "; boundary=" + boundary + parameters + "\r\n\r\n";
    for (const QByteArray& part : parts)
        text += "--" + boundary + "\r\n" + part;
    return text + "--" + boundary + "--\r\n";
}

} // namespace

TEST(MessageLayout, ShowsTheBodyTextsAndListsEveryOtherPart) {
    const QByteArray plain = leaf("text/plain");
    const QByteArray html = leaf("text/html");
    const QByteArray named = "Content-Disposition: inline; filename=notes.txt\r\n";
    // Sections count from 1 within each multipart. In the first case the alternative is 1 with its
    // texts 1.1 and 1.2, the footer is 2 and the PDF 3.
    const struct {
        QByteArray message;
        QByteArray layout;
    } cases[] = {
        // A footer after the alternative is shown after it; an unnamed file is listed.
        {multipart("mixed",
                   {multipart("alternative", {plain, html}), plain, leaf("application/pdf")}),
         "1.1|1.2 2| / 3"},
        // A named inline text is shown and listed; an inline image is listed.
        {multipart("mixed", {leaf("text/plain", named), leaf("image/png"), plain}), "1| 3| / 1 2"},
        {multipart("mixed", {leaf("text/plain", "Content-Disposition: attachment\r\n"), html}),
         "|2 / 1"},
        {multipart("related", {html, leaf("image/png", "Content-ID: <a@b>\r\n")}), "|1 / 2"},
        // A start that names no part leaves the first as the root.
        {multipart("related", {html, leaf("image/png", "Content-ID: <a@b>\r\n")},
                   "; start=\"<missing@b>\""),
         "|1 / 2"},
        {multipart("related", {leaf("image/png"), leaf("text/html", "Content-ID: <root@b>\r\n")},
                   "; start=\"<root@b>\""),
         "|2 / 1"},
        // The preferred renderings are shown; an invitation is listed, other renderings
        // of the text are not.
        {multipart("alternative", {plain, leaf("text/enriched"), html, leaf("text/calendar")}),
         "1|3 / 4"},
        {multipart("alternative", {plain, multipart("related", {html, leaf("image/gif")})}),
         "1|2.1 / 2.2"},
        {multipart("alternative", {leaf("text/enriched"), leaf("image/png")}), " / 1 2"},
        // A forwarded message is listed, and so is what it lists itself.
        {multipart("mixed", {plain, "Content-Type: message/rfc822\r\n\r\nSubject: fwd\r\n" +
                                        multipart("mixed", {plain, leaf("application/zip")})}),
         "1| / 2 2.2"},
        {"Subject: single\r\n" + leaf("image/jpeg"), " / 1"},
    };
    for (const auto& c : cases) {
        const MimeMessage message = MimeMessage::parse("Subject: x\r\n" + c.message);
        EXPECT_EQ(describe(MessageLayout::of(message)), c.layout) << c.message.toStdString();
    }

    // Parts that were not fetched are listed, never shown.
    const MimeMessage fetched = MimeMessage::parse(multipart("mixed", {plain, html}));
    // Section 1 is a plain text that would otherwise be shown; naming it in the second argument
    // moves it to the list.
    EXPECT_EQ(describe(MessageLayout::of(fetched, {"1"})), "|2 / 1");
}

TEST(MessageLayout, ShowsTheBodyOfAMultipartItCannotSplit) {
    // Without a boundary the body is kept as one part of text.
    const MimeMessage unbounded = MimeMessage::parse(
        "Subject: x\r\nContent-Type: multipart/mixed\r\n\r\nHello raw body\r\n--x\r\n");
    ASSERT_EQ(unbounded.parts().size(), 1);
    // The root has an empty section, so its block prints as "|" with nothing on either side. With
    // no block at all the result would be " / ".
    EXPECT_EQ(describe(MessageLayout::of(unbounded)), "| / ");
    EXPECT_TRUE(unbounded.parts()[0].isUnsplitMultipart());
    EXPECT_TRUE(unbounded.parts()[0].content.startsWith("Hello raw body"));

    // Past the depth limit a multipart stays one part, its parts in its body.
    QByteArray deep = multipart("mixed", {leaf("text/plain"), leaf("application/pdf")});
    // Wraps the two parts in more levels than the parser will split, with the limit taken from
    // kMaxDepth so that the test follows a change to it.
    for (int level = 0; level < MimeMessage::kMaxDepth + 6; ++level)
        deep = multipart("mixed", {deep});
    const MimeMessage nested = MimeMessage::parse("Subject: deep\r\n" + deep);
    const MessageLayout layout = MessageLayout::of(nested);
    ASSERT_EQ(layout.body.size(), 1);
    EXPECT_TRUE(layout.body[0].plain->isUnsplitMultipart());
    // The text of the innermost parts must still be found in the unsplit part, so nothing is lost
    // at the limit.
    EXPECT_TRUE(layout.body[0].plain->content.contains("application/pdf content"));
}

TEST(MimeMessage, ReadsHeadersPartsSectionsAndDecodedTexts) {
    const MimeMessage message = MimeMessage::parse(kReceived);
    // Two adjacent encoded words are joined without the space between them. The first syllable
    // lies outside the charset named in the header and exists in its wider superset cp949, so the
    // decoder has to use that one.
    EXPECT_EQ(message.subject(), QStringLiteral("똠방각하"));
    ASSERT_EQ(message.from().size(), 1);
    EXPECT_EQ(message.from()[0].name, QStringLiteral("안녕"));
    EXPECT_EQ(message.to().size(), 2);
    // 09:30 at +0900 is 00:30 UTC on 2 January 2024, so the zone has to be applied.
    EXPECT_EQ(message.date().toSecsSinceEpoch(), 1704155400);
    // The message ID keeps its angle brackets, while contentId() below drops them to match the
    // cid: links in HTML.
    EXPECT_EQ(message.messageId(), QStringLiteral("<m1@example.kr>"));
    EXPECT_EQ(message.plainText(), QStringLiteral("똠방각하"));
    EXPECT_EQ(message.htmlText(), QStringLiteral("<p>café <img src=\"cid:logo@x\"></p>"));

    const QList<MimePart>& parts = message.parts();
    QList<QByteArray> shape;
    for (const MimePart& part : parts)
        shape.append(part.section + ' ' + part.mediaType);
    // Parts come depth first, each container before its children, and the multipart root has an
    // empty section. The forwarded message ends the list: its single text gets no entry and stays
    // in the content of part 3.
    EXPECT_EQ(shape,
              (QList<QByteArray>{" multipart/mixed", "1 multipart/related",
                                 "1.1 multipart/alternative", "1.1.1 text/plain", "1.1.2 text/html",
                                 "1.2 image/png", "2 application/pdf", "3 message/rfc822"}));
    const MimePart& image = parts[5];
    EXPECT_EQ(image.contentId(), QStringLiteral("logo@x"));
    EXPECT_EQ(image.contentLocation(), QStringLiteral("logo.png"));
    EXPECT_EQ(image.content, QByteArray::fromBase64("iVBORw0KGgo="));
    const MimePart& pdf = parts[6];
    EXPECT_TRUE(pdf.isAttachment());
    // The name comes from the percent-encoded filename* form here and from an encoded word in
    // Content-Type below; both must give the same text.
    EXPECT_EQ(pdf.fileName(), QStringLiteral("보고서.pdf"));
    EXPECT_EQ(pdf.contentType.parameter("name"), QStringLiteral("보고서.pdf"));
    EXPECT_EQ(pdf.content, "%PDF-");
    EXPECT_TRUE(parts[7].content.contains("inner body"));
    EXPECT_EQ(parts[7].fileName(), QStringLiteral("fwd.eml"));
}

TEST(MimeMessage, ParsesWhatItCanOfBrokenInput) {
    // Empty input, text without headers, headers without a body and a multipart that is never
    // closed must all parse without throwing, and source() must return the bytes unchanged.
    for (const QByteArray& input :
         {QByteArray(), QByteArray("no headers at all"), QByteArray("Subject: x\r\n"),
          QByteArray("Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nunterminated")}) {
        const MimeMessage message = MimeMessage::parse(input);
        EXPECT_EQ(message.source(), input);
    }
    const MimeMessage single = MimeMessage::parse("Subject: hi\r\n\r\nbody\r\n");
    ASSERT_EQ(single.parts().size(), 1);
    // A message that is a single part has section 1, unlike the empty section of a multipart root.
    EXPECT_EQ(single.parts()[0].section, "1");
    EXPECT_EQ(single.plainText(), QStringLiteral("body\r\n"));
}

TEST(MimeMessage, DecodesTheEndsOfBase64AndQuotedPrintableParts) {
    const MimeMessage message = MimeMessage::parse(
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        "soft= \r\nbreak=\t\r\nhere=3D\r\n"
        "--b\r\nContent-Type: application/octet-stream\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nAAEC/w\r\n--b--\r\n");
    ASSERT_EQ(message.parts().size(), 3);
    // Spaces or tabs after a soft break's equals sign vanish with the break, and =3D gives the
    // last character. The final CRLF belongs to the boundary line, not to the content.
    EXPECT_EQ(message.parts()[1].content, "softbreakhere=");
    // The base64 text lacks its padding, yet the two characters left over after the first group of
    // four must still yield the last byte.
    EXPECT_EQ(message.parts()[2].content, QByteArray("\x00\x01\x02\xff", 4));
}

TEST(MimeMessage, ParsesOnWorkerThreadsAsOnTheMainOne) {
    QList<QByteArray> sources;
    // Even places hold a built message and odd places the received one, so different inputs are
    // parsed side by side.
    for (int i = 0; i < 400; ++i)
        sources.append(i % 2 ? kReceived : MessageBuilder::render(sample()).stored);
    // blockingMapped returns results in the order of the sources, so an index still tells which
    // message a text came from. Message IDs, dates and boundaries differ between the built ones
    // and are left out of the text.
    const QList<QString> texts =
        QtConcurrent::blockingMapped(sources, [](const QByteArray& source) {
            const MimeMessage message = MimeMessage::parse(source);
            return message.subject() + message.plainText().value_or(QString()) +
                   message.parts().back().fileName();
        });
    const QString received = texts[1];
    const QString built = texts[0];
    // Subject and plain text are the same word in this message, hence twice.
    EXPECT_TRUE(received.startsWith(QStringLiteral("똠방각하똠방각하")));
    for (qsizetype i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], i % 2 ? received : built) << i;
}

TEST(MessageBuilder, RendersTheFixedTreeWithHeadersInOrder) {
    const MessageBuilder::Rendered rendered = MessageBuilder::render(sample());
    EXPECT_EQ(headerNames(rendered.stored),
              (QList<QByteArray>{"From", "To", "Cc", "Bcc", "Date", "Message-Id", "Subject",
                                 "MIME-Version", "Content-Type"}));
    // Every line ends in CRLF: no bare LF and no bare CR.
    EXPECT_FALSE(
        QRegularExpression("[^\\r]\\n").match(QString::fromLatin1(rendered.stored)).hasMatch());
    // Latin-1 turns each byte into one character, so the patterns see the raw bytes. The check
    // above finds an LF without a CR before it, this one a CR without an LF after it.
    EXPECT_FALSE(
        QRegularExpression("\\r(?!\\n)").match(QString::fromLatin1(rendered.stored)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9_a-zA-Z-]{18}@brindle\\.test$")
                    .match(QString::fromLatin1(rendered.messageId))
                    .hasMatch());
    // messageId is held without the angle brackets that the header adds.
    EXPECT_TRUE(rendered.stored.contains("Message-Id: <" + rendered.messageId + ">"));
    const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\"\\r;]+)"));
    auto boundaries = boundary.globalMatch(QString::fromLatin1(rendered.stored));
    int count = 0;
    while (boundaries.hasNext()) {
        EXPECT_TRUE(QRegularExpression("^[0-9_a-zA-Z-]{18}$")
                        .match(boundaries.next().captured(1))
                        .hasMatch());
        ++count;
    }
    // One boundary each for mixed, related and alternative.
    EXPECT_EQ(count, 3);

    const MimeMessage parsed = MimeMessage::parse(rendered.stored);
    QList<QByteArray> shape;
    for (const MimePart& part : parsed.parts())
        shape.append(part.mediaType);
    EXPECT_EQ(shape,
              (QList<QByteArray>{"multipart/mixed", "multipart/related", "multipart/alternative",
                                 "text/plain", "text/html", "image/png", "application/pdf"}));
    EXPECT_EQ(parsed.subject(), QStringLiteral("주간 보고서 (2024)"));
    EXPECT_EQ(parsed.from()[0].name, QStringLiteral("홍길동"));
    // The LFs of the input have become CRLF, and the leading dot is not doubled: the rendered
    // message carries no SMTP dot-stuffing.
    EXPECT_EQ(parsed.plainText(), QStringLiteral("안녕하세요.\r\n.first dot\r\n"));
    const MimePart& image = parsed.parts()[5];
    EXPECT_EQ(image.contentId(), QStringLiteral("brindle-1-0"));
    EXPECT_EQ(image.contentDisposition.value, "inline");
    EXPECT_EQ(image.fileName(), QStringLiteral("inline-1.png"));
    EXPECT_EQ(image.content, QByteArray("\x89PNG\0\x01", 6));
    EXPECT_EQ(image.transferEncoding, "base64");
    const MimePart& attachment = parsed.parts()[6];
    EXPECT_TRUE(attachment.isAttachment());
    EXPECT_EQ(attachment.fileName(), QStringLiteral("최종 보고서.PDF"));
    EXPECT_EQ(attachment.contentType.parameter("name"), QStringLiteral("최종 보고서.PDF"));
    // The size is that of the file's own 3,000 bytes, not of their base64 form.
    EXPECT_EQ(attachment.contentDisposition.parameter("size"), QStringLiteral("3000"));
    // The parsed name hides how it was written, so the raw header is searched for the extended
    // form that carries non-ASCII names.
    EXPECT_TRUE(attachment.rawHeader("Content-Disposition").contains("filename*="));
}

TEST(MessageBuilder, LeavesBccOutOfTheTransmittedCopyOnly) {
    const MessageBuilder::Rendered rendered = MessageBuilder::render(sample());
    EXPECT_TRUE(rendered.stored.contains("hidden1@example.com"));
    EXPECT_TRUE(rendered.stored.contains("hidden2@example.com"));
    EXPECT_FALSE(rendered.transmitted.contains("hidden1"));
    EXPECT_FALSE(rendered.transmitted.contains("hidden2"));
    EXPECT_FALSE(rendered.transmitted.contains("Bcc"));
    // Apart from the Bcc header, both copies are the same message.
    const MimeMessage stored = MimeMessage::parse(rendered.stored);
    const MimeMessage sent = MimeMessage::parse(rendered.transmitted);
    EXPECT_EQ(stored.bcc().size(), 2);
    // Both copies come from one render() call and share its message ID; a second call would not
    // give a matching pair.
    EXPECT_EQ(sent.messageId(), stored.messageId());
    EXPECT_EQ(sent.parts().size(), stored.parts().size());
}

TEST(MessageBuilder, ChoosesTextEncodingsAndKeepsHeadersOnOneLine) {
    OutgoingMessage ascii = sample();
    ascii.plainText = QStringLiteral("plain ascii");
    ascii.html = QStringLiteral("<p>한글</p>");
    // In the fixed tree parts 3 and 4 are the plain text and the HTML.
    const auto encodings = [](const OutgoingMessage& message) {
        const MimeMessage parsed = MimeMessage::parse(MessageBuilder::render(message).stored);
        return parsed.parts()[3].transferEncoding + ' ' + parsed.parts()[4].transferEncoding;
    };
    EXPECT_EQ(encodings(ascii), "7bit quoted-printable");
    // Together gives both texts the encoding that one of them needs, so the ASCII text leaves 7bit
    // because of the Korean HTML.
    ascii.textEncoding = OutgoingMessage::TextEncoding::Together;
    EXPECT_EQ(encodings(ascii), "quoted-printable quoted-printable");
    // Pure ASCII, but a single line of 1,200 characters is longer than the 998 that mail allows,
    // so it needs an encoding that can break lines.
    ascii.plainText = QString(1200, u'a');
    ascii.html = QStringLiteral("short");
    ascii.textEncoding = OutgoingMessage::TextEncoding::PerPart;
    EXPECT_EQ(encodings(ascii), "quoted-printable 7bit");

    OutgoingMessage hostile = sample();
    hostile.subject = QStringLiteral("hello\r\nBcc: victim@example.com");
    hostile.attachments[0].fileName = QStringLiteral("a\r\nX-Evil: 1.txt");
    // The transmitted copy has no Bcc header of its own, so a line starting with Bcc: could come
    // from the subject alone. CR and LF each become a space, which is why two spaces follow
    // "hello" below.
    const QByteArray rendered = MessageBuilder::render(hostile).transmitted;
    EXPECT_FALSE(rendered.contains("\r\nBcc:"));
    EXPECT_FALSE(rendered.contains("\r\nX-Evil"));
    EXPECT_EQ(MimeMessage::parse(rendered).subject(),
              QStringLiteral("hello  Bcc: victim@example.com"));

    OutgoingMessage draft = sample();
    draft.subject.clear();
    // A draft without a subject still gets the header, with an empty value.
    EXPECT_TRUE(MessageBuilder::render(draft).stored.contains("\r\nSubject: \r\n"));

    // A subject can be cleaned and still be used, but a changed address would reach somebody else,
    // so a malformed one makes render() throw. That holds for line breaks as well as for text that
    // is no address.
    OutgoingMessage badAddress = sample();
    badAddress.to = {{QString(), QStringLiteral("a@b.c>\r\nBcc: x@y.z")}};
    EXPECT_THROW(MessageBuilder::render(badAddress), MailError);
    badAddress.to = {{QString(), QStringLiteral("not an address")}};
    EXPECT_THROW(MessageBuilder::render(badAddress), MailError);
}
