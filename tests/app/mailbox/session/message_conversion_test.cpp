/*
 * Checks how a raw mail becomes the list item that the mailbox shows. Most tests parse literal
 * bytes or a fixture file into a handle, pass it to toMailListItem and compare fields of the
 * result; a few call the subject decoder, the preview builder or the sort comparison directly.
 * With true as its second argument toMailListItem also fills in bodies, preview and attachments,
 * and without it the item stays a bare listing. The helpers near the top make handles, and the
 * pair further down builds multipart sources and collects attachment names. The tests share no
 * state, so they can run in any order.
 */
#include <QTimeZone>

#include <gtest/gtest.h>

#include "mailbox/session/mail_message_conversion.h"
#include "message_view/mail_html_sanitizer.h"
#include "support/mail_fixtures.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// The handle gets nothing but the parsed message. A test that depends on the UID or the server's
// arrival date sets it afterwards, and leaving them alone is what exercises the fallbacks.
MailMessageHandle parsed(const QByteArray& source) {
    MailMessageHandle handle;
    handle.parsed =
        std::make_shared<const mail::mime::MimeMessage>(mail::mime::MimeMessage::parse(source));
    return handle;
}

MailMessageHandle parsedFixture(const QString& name) {
    return parsed(mailFixture(name));
}

// Passes true so that the body is loaded. Tests that need a header-only item call toMailListItem
// themselves and leave the argument out.
MailListItem openFixture(const QString& name) {
    return toMailListItem(parsedFixture(name), true);
}

// The empty line after the subject ends the header block. Without it "body" would be read as part
// of the headers.
MailMessageHandle withSubject(const QByteArray& subject) {
    return parsed("Subject: " + subject + "\r\n\r\nbody\r\n");
}

} // namespace

TEST(MessageConversion, ReadsAPlainMessage) {
    const MailListItem item = openFixture("plain.eml");
    EXPECT_EQ(item.senderName, QStringLiteral("김민지"));
    EXPECT_EQ(item.senderAddress, QStringLiteral("minji.kim@brindle.test"));
    // The run of three spaces is expected back unchanged: subjects are not whitespace-collapsed
    // the way previews are.
    EXPECT_EQ(item.subject, QStringLiteral("Weekly   report"));
    // The extra parentheses are needed because the preprocessor would otherwise take the comma
    // inside the braces as one between macro arguments.
    EXPECT_EQ(item.to, (QStringList{"team@brindle.test", "lee@brindle.test"}));
    // Recipients start with the To addresses, in order, and go on with one that is not in To.
    EXPECT_EQ(item.recipients,
              (QStringList{"team@brindle.test", "lee@brindle.test", "boss@brindle.test"}));
    EXPECT_EQ(item.preview, QStringLiteral("Hello team, the weekly report is attached below."));
    EXPECT_FALSE(item.html);
    EXPECT_TRUE(item.bodyLoaded);
    EXPECT_TRUE(item.rawSource && item.rawSource->contains(QStringLiteral("Message-ID")));
    // Without a UID or sequence number the library's message id names it.
    EXPECT_EQ(item.id, QStringLiteral("<plain-1@brindle.test>"));
    EXPECT_EQ(item.date.toUTC(), QDateTime(QDate(2024, 3, 4), QTime(1, 15), Qt::UTC));

    // The same mail without the second argument. The body must be reported as not loaded, and the
    // text and preview stay empty instead of being filled in early.
    const MailListItem listed = toMailListItem(parsedFixture("plain.eml"));
    EXPECT_FALSE(listed.bodyLoaded);
    EXPECT_FALSE(listed.plainText);
    EXPECT_TRUE(listed.preview.isEmpty());
}

// Only a To header is present, so sender, subject and date each take their fallback. The UID set
// here becomes the id, in place of the message id used for the plain fixture.
TEST(MessageConversion, FallsBackForMissingSenderSubjectAndDate) {
    MailMessageHandle handle = parsed("To: a@b.test\r\n\r\nx\r\n");
    handle.uid = 42;
    const MailListItem item = toMailListItem(handle);
    EXPECT_EQ(item.id, QStringLiteral("42"));
    EXPECT_EQ(item.senderName, QStringLiteral("(보낸 사람 없음)"));
    EXPECT_TRUE(item.senderAddress.isEmpty());
    EXPECT_EQ(item.subject, QStringLiteral("(제목 없음)"));
    // With neither a Date header nor an arrival date, the date is local midnight of 1 January 1970
    // plus the UID in milliseconds, here 42 ms. Undated mails thus still differ in date, and a
    // higher UID sorts as newer.
    EXPECT_EQ(item.date, QDateTime(QDate(1970, 1, 1), QTime(0, 0)).addMSecs(42));
}

// The expected strings hold characters that the older, smaller sets behind such labels lack, 똠 in
// Korean and 镕 in Chinese. Decoding strictly by the label would lose them, so headers and body are
// both checked.
TEST(MessageConversion, DecodesCp949AndGbkThatTheirLabelsUnderstate) {
    const MailListItem korean = openFixture("cp949.eml");
    EXPECT_EQ(korean.subject, QStringLiteral("똠방각하 회의록"));
    EXPECT_EQ(korean.senderName, QStringLiteral("똠방"));
    EXPECT_TRUE(korean.plainText && korean.plainText->contains(QStringLiteral("똠방각하께서")));

    const MailListItem chinese = openFixture("gbk.eml");
    EXPECT_EQ(chinese.subject, QStringLiteral("朱镕基 会议"));
    EXPECT_TRUE(chinese.plainText && chinese.plainText->contains(QStringLiteral("朱镕基出席")));
}

TEST(MessageConversion, ListsAttachmentsUnderSafeNames) {
    const MailListItem item = openFixture("attachments-korean.eml");
    EXPECT_EQ(item.subject, QStringLiteral("첨부 파일 보냅니다"));
    ASSERT_EQ(item.attachments.size(), 3);
    EXPECT_EQ(item.attachments[0].fileName, QStringLiteral("보고서.pdf"));
    EXPECT_EQ(item.attachments[0].mediaType, QStringLiteral("application/pdf"));
    EXPECT_EQ(item.attachments[0].content, QByteArray("%PDF-1.4 report"));
    // The size is that of the decoded content: "%PDF-1.4" is 8 bytes, the space 1 and "report" 6,
    // which makes 15.
    EXPECT_EQ(item.attachments[0].sizeBytes, 15);
    EXPECT_EQ(item.attachments[1].fileName, QStringLiteral("견적서.xlsx"));
    // A name that climbs out of the download folder keeps only its last part.
    EXPECT_EQ(item.attachments[2].fileName, QStringLiteral("secret.txt"));
    EXPECT_TRUE(item.hasAttachments);
}

// Covers images that travel inside the message and are referred to by Content-ID. Their references
// have to turn into data URLs, since the rendered HTML stands on its own.
TEST(MessageConversion, InlinesTheMessagesImagesAsDataUrls) {
    const MailListItem item = openFixture("related-cid.eml");
    ASSERT_TRUE(item.html);
    const QString& html = *item.html;
    EXPECT_FALSE(html.contains(QLatin1String("cid:logo"), Qt::CaseInsensitive))
        << html.toStdString();
    // The searched text stops after the base64 of the eight signature bytes that begin a PNG, so
    // it matches whatever image data follows. The count of three makes sure that no reference was
    // missed.
    EXPECT_EQ(html.count(QLatin1String("src=\"data:image/png;base64,iVBORw0KGgo")), 3)
        << html.toStdString();
    // A link is no image: its Content-ID reference is not made a data URL.
    EXPECT_TRUE(html.contains(QLatin1String("href=\"#\""))) << html.toStdString();
    // Inline parts are no attachments, so nothing is listed.
    EXPECT_TRUE(item.attachments.isEmpty());
    EXPECT_EQ(item.preview, QStringLiteral("New logo: link"));
}

TEST(MessageConversion, PreparesHtmlBodies) {
    const MailListItem item = openFixture("html.eml");
    ASSERT_TRUE(item.html);
    const QString& html = *item.html;
    EXPECT_EQ(item.plainText, QStringLiteral("Spring sale: shop now."));
    EXPECT_EQ(item.preview, QStringLiteral("Spring sale: shop now."));
    // These fragments must be gone whatever their letter case, hence the case-insensitive search.
    // They cover event handlers, script addresses, script text, the title, the refresh and form
    // controls.
    for (const char* gone : {"onclick", "onload", "javascript:", "<script", "alert(1)", "<title",
                             "refresh", "<form", "<input", "spacer-11"})
        EXPECT_FALSE(html.contains(QLatin1String(gone), Qt::CaseInsensitive)) << gone;
    // The counterpart of the list above: harmless markup has to survive exactly. A removed form
    // leaves its content behind in a div, and a link can stay with "#" as its address while its
    // text is kept.
    for (const char* kept :
         {"<p>Spring <b>sale</b></p>", "<a href=\"#\">open</a>",
          "<a href=\"https://shop.example/offer\">shop</a>", "<div style=\"height:64px\"></div>",
          "src=\"https://cdn.example/banner.png\"", "<div><p>inside form</p></div>",
          "<style>p{color:#333}</style>"})
        EXPECT_TRUE(html.contains(QLatin1String(kept))) << kept << "\n" << html.toStdString();
    // An image address ending in /static/logo.png must come out absolute, with mailWebOrigin() in
    // front, because a bare path has no page to resolve against.
    EXPECT_TRUE(html.contains(mailWebOrigin() + QStringLiteral("/static/logo.png")))
        << html.toStdString();
}

TEST(MessageConversion, DecodesKoreanEncodedWords) {
    // "회의" and "안건" in CP949, each its own base64 word.
    const QByteArray meeting = "=?ks_c_5601-1987?B?yLjAxw==?=";
    const QByteArray agenda = "=?ks_c_5601-1987?B?vsiwxw==?=";
    // Blanks between two neighbouring encoded words are dropped, even when their charsets differ,
    // while blanks next to plain text stay, as in "Re: 회의 (2)". In the split case the words carry
    // the bytes 8C and 63, which form one CP949 character only when joined before decoding. The
    // undecodable word holds the single byte 80, and it is kept in its encoded form so that
    // nothing disappears.
    const struct {
        QByteArray subject;
        QString expected;
    } cases[] = {
        {meeting + " " + agenda, QStringLiteral("회의안건")},
        {"=?UTF-8?B?7KO86rCE?= " + meeting, QStringLiteral("주간회의")},
        {"Re: " + meeting + " (2)", QStringLiteral("Re: 회의 (2)")},
        {"=?euc-kr?Q?=C8=B8=C0=C7?=", QStringLiteral("회의")},
        // "똠" split across two words: decoded together.
        {"=?cp949?B?jA==?= =?cp949?B?Yw==?=", QStringLiteral("똠")},
        {"plain subject", QStringLiteral("plain subject")},
        // A word that does not decode stays as written.
        {"=?cp949?B?gA==?= x", QStringLiteral("=?cp949?B?gA==?= x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeMailSubject(withSubject(c.subject)), c.expected) << c.subject.toStdString();
}

TEST(MessageConversion, BuildsPreviewsOfAtMost130Characters) {
    // The limit is inclusive: 130 characters pass unchanged, while 131 are cut to 130 and get an
    // ellipsis. The ellipsis comes on top of the limit, so a shortened preview can be 131 long.
    const QString exact(130, u'가');
    EXPECT_EQ(buildPreviewText(exact), exact);
    EXPECT_EQ(buildPreviewText(exact + u'나'), exact + QStringLiteral("…"));
    // Tags are removed, the newline, tab and blank between the words shrink to one space, and the
    // trailing blank is trimmed.
    EXPECT_EQ(buildPreviewText(QStringLiteral("<p>Hello</p>\n\t <b>world</b> ")),
              QStringLiteral("Hello world"));
    // A character outside the basic plane is not cut in half.
    const QString emoji = QString(129, u'a') + QStringLiteral("😀😀");
    EXPECT_EQ(buildPreviewText(emoji), QString(129, u'a') + QStringLiteral("…"));
}

// Nine and twenty share a date, so their ids decide: 20 comes before 9 because they compare as
// numbers, where a string comparison would put "9" first. The third item has the lowest id but is
// a minute newer, which shows that the date is compared before the id.
TEST(MessageConversion, OrdersNewestFirstThenByNumericId) {
    MailListItem nine;
    nine.id = QStringLiteral("9");
    nine.date = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
    MailListItem twenty = nine;
    twenty.id = QStringLiteral("20");
    MailListItem later = nine;
    later.id = QStringLiteral("1");
    later.date = later.date.addSecs(60);
    QList<MailListItem> items = {nine, twenty, later};
    std::sort(items.begin(), items.end(), compareMailListItemsNewestFirst);
    EXPECT_EQ(items[0].id, QStringLiteral("1"));
    EXPECT_EQ(items[1].id, QStringLiteral("20"));
    EXPECT_EQ(items[2].id, QStringLiteral("9"));
}

TEST(MessageConversion, ReadsUtf8UnderAnAsciiLabelAndWindows1252Otherwise) {
    // The first and last bodies are valid UTF-8 and are read as such, whether the label says ASCII
    // or is absent. In the second one, byte E9 followed by a space is not valid UTF-8, so
    // Windows-1252 applies: E9 is é, and 93 and 94 are curly quotes, which in ISO-8859-1 would be
    // control characters.
    const struct {
        QByteArray contentType;
        QByteArray body;
        QString text;
    } cases[] = {
        {"text/plain; charset=us-ascii", "\xec\x95\x88\xeb\x85\x95 caf\xc3\xa9",
         QStringLiteral("안녕 café")},
        {"text/plain; charset=\"US-ASCII\"", "caf\xe9 \x93quoted\x94",
         QStringLiteral("café “quoted”")},
        {"text/plain", "\xec\x95\x88\xeb\x85\x95", QStringLiteral("안녕")},
    };
    for (const auto& c : cases) {
        // The 8bit transfer encoding hands the raw bytes to the charset step untouched, so only
        // the choice of charset is under test.
        const MailListItem item =
            toMailListItem(parsed("Subject: s\r\nContent-Type: " + c.contentType +
                                  "\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + c.body),
                           true);
        EXPECT_EQ(item.plainText, c.text) << c.contentType.toStdString();
        EXPECT_EQ(item.preview, c.text);
    }
}

// Address comments may stand almost anywhere: after a name, inside an address or within a group.
// The escaped parenthesis in the first one must not end it early. Group names are not addresses,
// so To lists just the three members, and a group that holds nothing but comments leaves Cc empty.
TEST(MessageConversion, DropsCommentsFromTheAddressesOfTheFullMessage) {
    const MailListItem item = toMailListItem(
        parsed("From: Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>\r\n"
               "To: A Group(Some people):Chris Jones <c@(Chris's host.)public.example>,\r\n"
               " joe@example.org, John <jdoe@one.test> (my dear friend); (the end of the group)\r\n"
               "Cc:(Empty list)(start)Hidden recipients  :(nobody(that I know))  ;\r\n"
               "Subject: Saying Hello\r\n\r\nThis is a message just to say hello.\r\n"),
        true);
    EXPECT_EQ(item.senderName, QStringLiteral("Pete"));
    EXPECT_EQ(item.senderAddress, QStringLiteral("pete@silly.test"));
    EXPECT_EQ(item.to, (QStringList{"c@public.example", "joe@example.org", "jdoe@one.test"}));
    EXPECT_TRUE(item.cc.isEmpty());
}

// In the text, a soft line break followed by a stray blank still joins the two lines, while the
// blank before the final line break belongs to the text and is kept. The attachment's base64 lacks
// its padding: "AAEC" gives 00 01 02, and the leftover "/w" must still give FF.
TEST(MessageConversion, KeepsTheLastBytesOfEncodedParts) {
    const MailListItem item = toMailListItem(
        parsed("Subject: s\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
               "Content-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
               "=EC=95=88= \r\n=EB=85=95 \r\n--b\r\n"
               "Content-Type: application/octet-stream\r\n"
               "Content-Disposition: attachment; filename=key.bin\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nAAEC/w\r\n--b--\r\n"),
        true);
    EXPECT_EQ(item.plainText, QStringLiteral("안녕 "));
    ASSERT_EQ(item.attachments.size(), 1);
    // The length is passed explicitly because the content begins with a zero byte, at which a
    // plain C string would end.
    EXPECT_EQ(item.attachments[0].content, QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(item.attachments[0].sizeBytes, 4);
}

namespace {

// Builds a multipart entity beginning with its own Content-Type header, so the result can follow
// other headers or serve as a part of another call. The subtype doubles as the boundary, so nested
// calls need different subtypes or the inner delimiters would end the outer parts. The line break
// added after a part belongs to the next delimiter and is not part of the content.
QByteArray mixed(const QList<QByteArray>& parts, const QByteArray& subtype = "mixed") {
    QByteArray text = "Content-Type: multipart/" + subtype + "; boundary=" + subtype + "\r\n\r\n";
    for (const QByteArray& part : parts)
        text += "--" + subtype + "\r\n" + part + "\r\n";
    return text + "--" + subtype + "--\r\n";
}

QStringList namesOf(const QList<MailAttachmentInfo>& attachments) {
    QStringList names;
    for (const MailAttachmentInfo& attachment : attachments)
        names.append(attachment.fileName);
    return names;
}

} // namespace

// Text parts are joined with a line break in plainText, which the preview turns into a space. A
// text part with a file name is both shown and listed. The image is listed despite its Content-ID
// because no HTML refers to it.
TEST(MessageConversion, ShowsEveryTextPartAndListsEveryOtherPart) {
    const MailListItem item = toMailListItem(
        parsed("Subject: parts\r\n" +
               mixed({"Content-Type: text/plain; charset=utf-8\r\n\r\nFirst text.",
                      "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                      "JVBERi0xLjQ=",
                      "Content-Type: application/x-made-up\r\n\r\nraw",
                      "Content-Type: text/plain; charset=utf-8\r\n"
                      "Content-Disposition: inline; filename=\"notes.txt\"\r\n\r\nSecond text.",
                      "Content-Type: image/png\r\nContent-ID: <unused@x>\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo="})),
        true);
    EXPECT_EQ(item.plainText, QStringLiteral("First text.\nSecond text."));
    EXPECT_EQ(item.preview, QStringLiteral("First text. Second text."));
    EXPECT_FALSE(item.html);
    // A part without a name is called "attachment" plus the extension of its type. For a type with
    // no known extension the name is built from the section number instead, so the third part
    // becomes part-3.bin.
    EXPECT_EQ(namesOf(item.attachments),
              (QStringList{"attachment.pdf", "part-3.bin", "notes.txt", "attachment.png"}));
    EXPECT_EQ(item.attachments[0].content, QByteArray("%PDF-1.4"));
    EXPECT_EQ(item.attachments[1].section, "3");
    EXPECT_EQ(item.attachments[2].content, QByteArray("Second text."));
    EXPECT_TRUE(item.hasAttachments);

    // Text after an HTML body is shown after it, in the HTML too.
    const MailListItem footer = toMailListItem(
        parsed("Subject: footer\r\n" +
               mixed({mixed({"Content-Type: text/plain\r\n\r\nHello",
                             "Content-Type: text/html\r\n\r\n<p>Hello <b>you</b></p>"},
                            "alternative"),
                      "Content-Type: text/plain\r\n\r\n-- \r\nList <footer> & more"})),
        true);
    EXPECT_EQ(footer.plainText, QStringLiteral("Hello\n-- \r\nList <footer> & more"));
    ASSERT_TRUE(footer.html);
    // indexOf gives -1 when nothing is found. Checking that body is at least 0 keeps the order
    // check below from passing merely because the first text is missing.
    const qsizetype body = footer.html->indexOf(QLatin1String("<b>you</b>"));
    const qsizetype after = footer.html->indexOf(QLatin1String("List &lt;footer&gt; &amp; more"));
    EXPECT_GE(body, 0) << footer.html->toStdString();
    EXPECT_GT(after, body) << footer.html->toStdString();
    EXPECT_TRUE(footer.attachments.isEmpty());
}

// The forwarded mail is listed as a file of its own, and the attachment within it is listed as
// well. Its text stays out of the outer body. The file name comes from the decoded inner subject,
// with the colon dropped and the slash replaced by an underscore, since neither suits a file name.
TEST(MessageConversion, ListsAForwardedMessageAndTheFilesInsideIt) {
    const QByteArray inner =
        "From: Kim <kim@x.test>\r\nSubject: Re: Q1/Q2 =?UTF-8?B?7ZqM7J2Y?=\r\n" +
        mixed({"Content-Type: text/plain\r\n\r\nInner text.",
               "Content-Type: application/zip\r\n"
               "Content-Disposition: attachment; filename=\"data.zip\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nUEsDBA=="},
              "inner");
    const MailListItem item = toMailListItem(
        parsed("Subject: Fwd\r\n" + mixed({"Content-Type: text/plain\r\n\r\nSee below.",
                                           "Content-Type: message/rfc822\r\n\r\n" + inner})),
        true);
    EXPECT_EQ(item.plainText, QStringLiteral("See below."));
    ASSERT_EQ(namesOf(item.attachments),
              (QStringList{QStringLiteral("Re Q1_Q2 회의.eml"), QStringLiteral("data.zip")}));
    EXPECT_EQ(item.attachments[0].mediaType, QStringLiteral("message/rfc822"));
    EXPECT_TRUE(item.attachments[0].content->contains("Inner text."));
    EXPECT_EQ(item.attachments[1].content, QByteArray("PK\x03\x04"));
    // Sections count from one at each level: the forwarded mail is part 2 of the outer message,
    // and the zip is part 2 within it.
    EXPECT_EQ(item.attachments[1].section, "2.2");

    // Without a subject the forwarded message is named from its type.
    const MailListItem bare = toMailListItem(
        parsed("Subject: Fwd\r\n" +
               mixed({"Content-Type: message/rfc822\r\n\r\nFrom: a@b.test\r\n\r\nhi"})),
        true);
    EXPECT_EQ(namesOf(bare.attachments), QStringList{"attachment.eml"});
}

TEST(MessageConversion, ShowsTheBodyOfAMultipartThatCannotBeSplit) {
    // The Content-Type names no boundary, so the parts cannot be told apart. The body is then
    // shown as it stands, from its first line through to the text after the unusable delimiter.
    const MailListItem unbounded =
        toMailListItem(parsed("Subject: no boundary\r\nContent-Type: multipart/mixed\r\n\r\n"
                              "Hello raw body\r\n--x\r\nContent-Type: text/plain\r\n\r\ninner\r\n"),
                       true);
    ASSERT_TRUE(unbounded.plainText);
    EXPECT_TRUE(unbounded.plainText->startsWith(QLatin1String("Hello raw body")));
    EXPECT_TRUE(unbounded.plainText->contains(QLatin1String("inner")));

    // Below the depth limit, the text is still there.
    QByteArray deep = mixed({"Content-Type: text/plain\r\n\r\nDeep text."}, "d0");
    // Wraps the text in 79 further multiparts, 80 with the innermost. Each level gets its own
    // name, d0 to d79, and so its own boundary. The checks ask only that the text is present, not
    // that it stands alone.
    for (int level = 1; level < 80; ++level)
        deep = mixed({deep}, "d" + QByteArray::number(level));
    const MailListItem nested = toMailListItem(parsed("Subject: deep\r\n" + deep), true);
    ASSERT_TRUE(nested.plainText);
    EXPECT_TRUE(nested.plainText->contains(QLatin1String("Deep text.")));
}

// "cid:img1" is a prefix of "cid:img10", and "logo.png" is the tail of the CDN address, so a plain
// text replacement would spoil both. The two PNG hits are img1 and the image found by its
// Content-Location, the GIF hit is img10, and the remote image keeps its address.
TEST(MessageConversion, InlinesImagesByTheirWholeAddress) {
    const QByteArray png = "iVBORw0KGgo=";
    const QByteArray gif = "R0lGODlh";
    const MailListItem item = toMailListItem(
        parsed("Subject: images\r\n" +
               mixed({"Content-Type: text/html\r\n\r\n<img src=\"cid:img1\"><img src=\"cid:img10\">"
                      "<img src=\"logo.png\"><img src=\"https://cdn.test/logo.png\">",
                      "Content-Type: image/png\r\nContent-ID: <img1>\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n" +
                          png,
                      "Content-Type: image/gif\r\nContent-ID: <img10>\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n" +
                          gif,
                      "Content-Type: image/png\r\nContent-ID: <logo>\r\n"
                      "Content-Location: logo.png\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                          png},
                     "related")),
        true);
    ASSERT_TRUE(item.html);
    const QString& html = *item.html;
    EXPECT_EQ(html.count(QLatin1String("src=\"data:image/png;base64,iVBORw0KGgo=\"")), 2)
        << html.toStdString();
    EXPECT_EQ(html.count(QLatin1String("src=\"data:image/gif;base64,R0lGODlh\"")), 1)
        << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("src=\"https://cdn.test/logo.png\"")))
        << html.toStdString();
    EXPECT_TRUE(item.attachments.isEmpty());
}

TEST(MessageConversion, DatesMailWithoutAReadableDateByItsArrival) {
    const QDateTime arrival(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone(9 * 3600));
    // The first pass has no Date header and the second has one that cannot be parsed; both must
    // give the arrival time.
    for (const QByteArray& header : {QByteArray(), QByteArray("Date: sometime soon\r\n")}) {
        MailMessageHandle handle = parsed("Subject: s\r\n" + header + "\r\nbody\r\n");
        // The UID is set so that the fallback to 1970 plus UID would also be possible. The arrival
        // date has to win over it.
        handle.uid = 7;
        handle.internalDate = arrival;
        EXPECT_EQ(toMailListItem(handle).date, arrival) << header.toStdString();
    }
    // A readable Date header takes precedence over the arrival date: 10:15 at +09:00 is 01:15 UTC.
    MailMessageHandle dated = parsed("Date: Mon, 04 Mar 2024 10:15:00 +0900\r\n\r\nbody\r\n");
    dated.internalDate = arrival;
    EXPECT_EQ(toMailListItem(dated).date.toUTC(),
              QDateTime(QDate(2024, 3, 4), QTime(1, 15), Qt::UTC));
}
