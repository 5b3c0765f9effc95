/*
 * Builds a one-body HTML message in memory, passes it through the list-item conversion and checks
 * the preview a reader would see in the mail list. No server or session is involved, so a failure
 * here lies in parsing or in turning HTML into text. The first test is a table of markup against
 * expected text, and the second pins the length limit.
 */
#include <gtest/gtest.h>

#include "mailbox/session/mail_message_conversion.h"

using namespace brindle;

namespace {

// An opened message whose only body is `html`.
MailListItem openHtmlOnly(const QByteArray& html) {
    MailMessageHandle handle;
    handle.parsed = std::make_shared<const mail::mime::MimeMessage>(mail::mime::MimeMessage::parse(
        "From: Shop <news@shop.example>\r\nSubject: Offer\r\nMIME-Version: 1.0\r\n"
        "Content-Type: text/html; charset=utf-8\r\n\r\n" +
        html + "\r\n"));
    return toMailListItem(handle, true);
}

} // namespace

TEST(MailHtmlPreview, ShowsTheTextOfHtmlOnlyMailAsItReads) {
    const struct {
        const char* html;
        const char* preview;
    } cases[] = {
        {"<html><head><title>Weekly</title><style>body,table,td{margin:0;padding:0}</style>"
         "</head><body><script>track()</script><p>Hello there</p></body></html>",
         "Hello there"},
        {"<style>p{color:red}</style><p>Tom &amp; Jerry&nbsp;x &eacute;t&#233; &#x1F600;</p>",
         "Tom & Jerry x été 😀"},
        {"<table><tr><td>Order</td><td>No. 12</td></tr></table><div>Total</div>",
         "Order No. 12 Total"},
        {"<p>W<b>or</b>ld<br>again</p><ul><li>one<li>two</ul>", "World again one two"},
        {"<body><noscript>shown without scripts</noscript></body>", "shown without scripts"},
    };
    for (const auto& c : cases) {
        const MailListItem item = openHtmlOnly(c.html);
        // An HTML body must not pass for a plain text one, even though a text preview was made
        // from it.
        EXPECT_FALSE(item.plainText) << c.html;
        EXPECT_EQ(item.preview, QString::fromUtf8(c.preview)) << c.html;
    }
}

TEST(MailHtmlPreview, CutsLongTextAfterTheStyleSheetAt130Characters) {
    const QByteArray sheet = "<style>" + QByteArray("td{padding:0}").repeated(2'000) + "</style>";
    const QByteArray words = QByteArray("word&amp;word ").repeated(40);
    // Each repeat reads as 10 characters once &amp; is decoded, so 130 characters end right after
    // the 13th "word&word ". The ellipsis makes 131, which also shows that the space before it is
    // kept.
    const MailListItem item = openHtmlOnly(sheet + "<p>" + words + "</p>");
    EXPECT_TRUE(item.preview.startsWith(QStringLiteral("word&word word&word")));
    EXPECT_EQ(item.preview.size(), 131);
    EXPECT_TRUE(item.preview.endsWith(QStringLiteral("…")));
}
