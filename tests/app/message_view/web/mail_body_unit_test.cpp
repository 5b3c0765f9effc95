// The mail body's document, the page's reports, the body's height and its frame, without a
// display.
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "message_view/mail_html_sanitizer.h"
#include "message_view/web/mail_body_document.h"
#include "message_view/web/mail_body_frame.h"
#include "message_view/web/mail_body_height.h"
#include "message_view/web/mail_body_message.h"
#include "message_view/web/mail_body_request_filter.h"
#include "message_view/web/mail_body_view.h"
#include "message_view/web/message_html_body.h"

using namespace brindle;

TEST(MailBodyDocument, WrapsTheSanitisedBodyInAPageThatAllowsNoScriptFrameFormOrBase) {
    // The stray closing div tries to end the root early, which would leave the bold text outside
    // it; the other elements each try to bring in something that the page must not have.
    const QString document = buildMailBodyDocument(
        QStringLiteral("<p onclick=\"x()\">Hello</p><script>x()</script><iframe src=\"https://"
                       "a.test/\"></iframe><form action=\"https://a.test/\"></form>"
                       "<base href=\"https://evil.test/\"></div><b>after</b>"));
    // Scheme, host and port without a path: the base element adds its own slash, while the policy
    // names the bare origin.
    const QString origin = QUrl(mailWebOrigin()).adjusted(QUrl::RemovePath).toString();

    // In order: doctype, charset, viewport, policy, base, root, style.
    const QStringList order = {
        QStringLiteral("<!doctype html>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
                       "maximum-scale=5, user-scalable=yes\">"),
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\""),
        QStringLiteral("<base href=\"%1/\" target=\"_blank\">").arg(origin),
        QStringLiteral("<div id=\"Brindle-root\">"),
        QStringLiteral("<style>"),
    };
    // Each search starts behind the previous find, so a part that is present but too early counts
    // as missing, and the -1 for a missing part fails the assertion. The style found last is the
    // copy after the root, since the search is past the head by then.
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype found = document.indexOf(part, at);
        ASSERT_GE(found, at) << part.toStdString() << "\n" << document.toStdString();
        at = found + part.size();
    }
    // Cuts from the opening quote of the content attribute to the next double quote, which works
    // because the policy's own keywords are in single quotes.
    const QString policy =
        document.section(QStringLiteral("Content-Security-Policy\" content=\""), 1)
            .section(u'"', 0, 0);
    for (const char* directive : {"default-src 'none'", "script-src 'none'", "object-src 'none'",
                                  "frame-src 'none'", "form-action 'none'", "font-src 'none'",
                                  "style-src 'unsafe-inline'", "img-src http: https: data:"})
        EXPECT_TRUE(policy.contains(QLatin1String(directive))) << directive;
    EXPECT_TRUE(policy.contains(QStringLiteral("base-uri ") + origin)) << policy.toStdString();

    // The mail inside the root is what the sanitiser leaves, and it stays inside.
    const QString root = document.section(QStringLiteral("<div id=\"Brindle-root\">"), 1)
                             .section(QStringLiteral("<style>"), 0, 0);
    EXPECT_TRUE(root.contains(QStringLiteral("Hello")));
    EXPECT_TRUE(root.contains(QStringLiteral("<b>after</b>")));
    for (const char* gone : {"onclick", "<script", "<iframe", "<form", "evil.test"})
        EXPECT_FALSE(document.contains(QLatin1String(gone), Qt::CaseInsensitive)) << gone;
    // The one that remains is the document's own, as the mail's address was ruled out above.
    EXPECT_EQ(document.count(QStringLiteral("<base")), 1);
    EXPECT_TRUE(root.endsWith(QStringLiteral("</div>")));

    // The sheet is in the head too, so that the first layout of a long mail has it.
    EXPECT_LT(document.indexOf(QStringLiteral("<style>")),
              document.indexOf(QStringLiteral("</head>")));
    const QString style = document.section(QStringLiteral("<style>"), 1);
    for (const char* rule : {"color-scheme:light", "overflow-x:auto", "overflow-y:hidden",
                             "box-sizing:border-box", "max-width:100%", "white-space:pre-wrap"})
        EXPECT_TRUE(style.contains(QLatin1String(rule))) << rule;
}

TEST(MailBodyMessage, ReadsHeightsAndOpenableLinksAndIgnoresTheRest) {
    using Kind = MailBodyMessage::Kind;
    // A message is a JSON object with a type, or a bare number that stands for a height. Numbers
    // may come as text, but "12px" is refused whole instead of read as 12, and "inf" is refused
    // although it can be parsed as a double. A link needs a web or mail scheme and more than the
    // scheme alone. The ignored rows expect height 0 and no address, so nothing of a refused
    // message is passed on.
    const struct {
        const char* text;
        Kind kind;
        double height;
        const char* url;
    } cases[] = {
        {R"j({"type":"height","value":321})j", Kind::height, 321, ""},
        {R"j({"type":"height","value":"120.5"})j", Kind::height, 120.5, ""},
        {R"j({"type":"height","value":"tall"})j", Kind::ignored, 0, ""},
        {R"j({"type":"height"})j", Kind::ignored, 0, ""},
        {"642", Kind::height, 642, ""},
        {" 98.25 ", Kind::height, 98.25, ""},
        {"12px", Kind::ignored, 0, ""},
        {"inf", Kind::ignored, 0, ""},
        {"[1,2]", Kind::ignored, 0, ""},
        {R"("300")", Kind::ignored, 0, ""},
        {"null", Kind::ignored, 0, ""},
        {R"j({"value":300})j", Kind::ignored, 0, ""},
        {R"j({"type":"scroll","value":300})j", Kind::ignored, 0, ""},
        {R"j({"type":"link","url":"https://studio.test/a?b=1"})j", Kind::link, 0,
         "https://studio.test/a?b=1"},
        {R"j({"type":"link","url":"HTTP://studio.test/"})j", Kind::link, 0, "http://studio.test/"},
        {R"j({"type":"link","url":"mailto:a@b.test"})j", Kind::link, 0, "mailto:a@b.test"},
        {R"j({"type":"link","url":"ftp://files.test/x"})j", Kind::ignored, 0, ""},
        {R"j({"type":"link","url":"javascript:alert(1)"})j", Kind::ignored, 0, ""},
        {R"j({"type":"link","url":"file:///etc/passwd"})j", Kind::ignored, 0, ""},
        {R"j({"type":"link","url":"https:"})j", Kind::ignored, 0, ""},
        {R"j({"type":"link","url":42})j", Kind::ignored, 0, ""},
        {R"j({"type":"link"})j", Kind::ignored, 0, ""},
        {"", Kind::ignored, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MailBodyMessage read = MailBodyMessage::read(QString::fromUtf8(c.text));
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_DOUBLE_EQ(read.height, c.height);
        EXPECT_EQ(read.url, QUrl(QString::fromUtf8(c.url)));
    }
}

TEST(MailBodyHeight, ClampsToItsBoundsAndIgnoresChangesUnderAPixel) {
    MailBodyHeight height;
    EXPECT_EQ(height.value(), 180);
    // apply clamps first and then tells whether the value changed: 20 becomes 80 and counts as a
    // change from 180, while 5 also becomes 80 and so changes nothing.
    EXPECT_TRUE(height.apply(20));
    EXPECT_EQ(height.value(), 80);
    EXPECT_FALSE(height.apply(5)); // still 80
    EXPECT_TRUE(height.apply(80'000));
    EXPECT_EQ(height.value(), 50'000);
    EXPECT_TRUE(height.apply(640));
    // Both 640.9 and 639.1 are 0.9 away from 640 and are dropped without moving it, so the next
    // report is still measured against 640. A difference of exactly 1, as with 641, is taken.
    EXPECT_FALSE(height.apply(640.9));
    EXPECT_FALSE(height.apply(639.1));
    EXPECT_TRUE(height.apply(641));
    // Every comparison with NaN is false, so it needs a refusal of its own; the value before it
    // stays.
    EXPECT_FALSE(height.apply(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(height.pixels(), 641);
    height.reset();
    EXPECT_EQ(height.value(), 180);
}

TEST(MailBodyRequestFilter, LetsOnlyTheDocumentAndImagesThrough) {
    using Type = QWebEngineUrlRequestInfo::ResourceType;
    // Address and type decide together. The body's own scheme passes as the main frame but not in
    // a sub-frame, and a web address passes as an image but not as a page. A file or ftp address
    // is refused even for an image, and the file ending plays no part.
    const struct {
        const char* url;
        Type type;
        bool allowed;
    } cases[] = {
        {"brindle-body://mail/1", Type::ResourceTypeMainFrame, true},
        {"brindle-body://mail/1", Type::ResourceTypeSubFrame, false},
        {"https://img.test/a.png", Type::ResourceTypeImage, true},
        {"http://img.test/a.png", Type::ResourceTypeImage, true},
        {"data:image/png;base64,AA==", Type::ResourceTypeImage, true},
        {"https://img.test/a.css", Type::ResourceTypeStylesheet, false},
        {"https://img.test/a.woff", Type::ResourceTypeFontResource, false},
        {"https://img.test/", Type::ResourceTypeSubFrame, false},
        {"https://img.test/", Type::ResourceTypeMainFrame, false},
        {"https://img.test/a.js", Type::ResourceTypeScript, false},
        {"https://img.test/ping", Type::ResourceTypePing, false},
        {"https://img.test/a.mp4", Type::ResourceTypeMedia, false},
        {"https://img.test/x", Type::ResourceTypeXhr, false},
        {"file:///etc/a.png", Type::ResourceTypeImage, false},
        {"ftp://img.test/a.png", Type::ResourceTypeImage, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MailBodyRequestFilter::allows(QUrl(QString::fromUtf8(c.url)), c.type), c.allowed)
            << c.url << " " << int(c.type);
}

TEST(MessageHtmlBody, WithoutTheBrowserEngineShowsTheFallbackText) {
    // The offscreen platform has no browser engine, as a machine without one.
    MessageHtmlBody body;
    body.setContent(QStringLiteral("<p>Hello</p>"), QStringLiteral("  Hello in plain text \n"));
    ASSERT_NE(body.bodyView(), nullptr);
    // Checked without running the event loop: where there is no engine, setContent itself has to
    // end in the failed state.
    EXPECT_TRUE(body.bodyView()->isFailed());
    const auto* fallback = body.findChild<QLabel*>(QStringLiteral("mail-body-fallback"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->text(), QStringLiteral("Hello in plain text"));
    // A label left to detect its format could render a mail's text as rich text if it looks like
    // markup.
    EXPECT_EQ(fallback->textFormat(), Qt::PlainText);
    // The failure does not lose the content: the body still gives back the HTML it was set to.
    EXPECT_EQ(body.html(), QStringLiteral("<p>Hello</p>"));

    body.setContent(QStringLiteral("<p>Other</p>"), QStringLiteral(" "));
    // Trimming leaves nothing of a blank fallback, so a fixed notice takes its place, saying that
    // the mail body cannot be shown.
    EXPECT_EQ(body.bodyView()->fallbackText(), QStringLiteral("메일 본문을 표시할 수 없습니다."));
}

// A body taller than a view may be, in a scroll area as the reading pane holds it: the
// view keeps within its limit and the page is asked to follow the part on screen.
TEST(MailBodyFrame, KeepsATallBodysViewOnTheVisiblePartOfTheFrame) {
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new MailBodyFrame(column);
    // A plain widget does as content, so the frame's geometry can be tested without a browser
    // engine.
    auto* content = new QWidget;
    frame->setContent(content);
    layout->addWidget(frame);
    scroll.setWidget(column);
    scroll.resize(400, 600);
    scroll.show();
    std::vector<int> asked;
    QObject::connect(frame, &MailBodyFrame::scrollWanted, [&](int y) { asked.push_back(y); });

    constexpr int kTall = 30'000;
    frame->setTargetHeight(kTall, false);
    // The layouts settle in posted events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const int band = frame->maxContentHeight();
    const int seen = scroll.viewport()->height();
    // If the whole body fitted into one view, the cases below would have nothing to ask for.
    ASSERT_LT(band, kTall);
    // The frame takes the full height, so that the scroll bar covers the whole body, while the
    // content inside it stops at the limit.
    EXPECT_EQ(frame->height(), kTall);
    EXPECT_EQ(content->height(), band);
    ASSERT_EQ(scroll.verticalScrollBar()->maximum(), kTall - seen);

    // Scrolled to: what the page is asked (none while the part on screen is in the
    // view), and where the view sits once the page has followed.
    const struct {
        int scrolled;
        std::optional<int> asked;
    } cases[] = {
        {0, std::nullopt},          {band - seen, std::nullopt},  {band, band - (band - seen) / 2},
        {band + 100, std::nullopt}, {kTall - seen, kTall - band}, {300, 0},
    };
    // The rows build on each other: the fourth asks for nothing because the third has already
    // moved the view there. Reordering them changes what is expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scrolled);
        asked.clear();
        scroll.verticalScrollBar()->setValue(c.scrolled);
        // The request comes while the scroll bar is being set, so no events need to run. Comparing
        // the whole list also rules out a second request for one scroll.
        EXPECT_EQ(asked, c.asked ? std::vector<int>{*c.asked} : std::vector<int>{});
        if (c.asked) {
            // Plays the page's part by reporting the offset it has reached. The view is placed at
            // that offset inside the frame, so that it stays over the matching part of the body.
            frame->setContentOffset(*c.asked);
            EXPECT_EQ(content->geometry(), QRect(0, *c.asked, frame->width(), band));
        }
    }

    // A page that did not move where asked is asked again; a short body sits at the top.
    scroll.verticalScrollBar()->setValue(kTall - seen);
    frame->setContentOffset(kTall - band);
    asked.clear();
    // Reports the page back at the top while the scroll bar is still at the bottom. The visible
    // part is then outside the view, so the same offset is asked for once more.
    frame->setContentOffset(0);
    EXPECT_EQ(asked, std::vector<int>{kTall - band});
    // 180 px fit into one view, so it shrinks to the body's height and returns to the top, and the
    // page has to follow to offset 0.
    frame->setTargetHeight(180, false);
    EXPECT_EQ(content->geometry(), QRect(0, 0, frame->width(), 180));
    ASSERT_FALSE(asked.empty());
    // Only the last request counts here, since the change of height may lead to more than one.
    EXPECT_EQ(asked.back(), 0);
}
