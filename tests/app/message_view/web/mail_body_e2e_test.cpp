// Mail bodies in the real browser engine on Xvfb: from the message conversion to the
// painted page, with a loopback server that counts every request a body makes.
#include <csignal>
#include <utility>

#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "mail_body_fixture.h"
#include "mailbox/session/mail_message_conversion.h"
#include "message_view/web/mail_body_document.h"
#include "message_view/web/mail_body_frame.h"
#include "message_view/web/mail_body_page.h"
#include "message_view/web/mail_body_profile.h"
#include "message_view/web/mail_body_scheme_handler.h"
#include "message_view/web/mail_body_view.h"
#include "message_view/web/message_html_body.h"
#include "support/counting_http_server.h"
#include "support/mail_fixtures.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Takes raw message bytes through the real parser and conversion, so the tests get html, plain
// text and preview as the app derives them and not hand-made strings.
MailListItem opened(const QByteArray& source) {
    MailMessageHandle handle;
    handle.parsed =
        std::make_shared<const mail::mime::MimeMessage>(mail::mime::MimeMessage::parse(source));
    return toMailListItem(handle, true);
}

// Records whatever reaches the system's URL handlers, which a body must never call.
class SystemHandlerSpy : public QObject {
    Q_OBJECT
public:
    // The registrations are process-wide and name the slot by string, so record must stay a slot
    // known to moc. While a spy lives, an openUrl call with one of these schemes ends in urls and
    // starts no program.
    SystemHandlerSpy() {
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "record");
    }
    // The list of schemes must match the constructor's, or a scheme left out would keep its
    // registration beyond the spy's own cleanup.
    ~SystemHandlerSpy() override {
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void record(const QUrl& url) { urls.append(url); }
};

// With imagesOnly set, the requests that the browser marked as image loads are left out, so the
// result is what images do not account for; a request without the sec-fetch-dest header counts as
// such. For an image /img/a.png and a stylesheet /ran/b.css, true gives only /ran/b.css and false
// gives both, in the server's order.
QStringList canaryTargets(const CountingHttpServer& server, bool imagesOnly) {
    QStringList targets;
    for (const CountingHttpServer::Request& request : server.requests()) {
        if (!imagesOnly || request.headers.value("sec-fetch-dest") != "image")
            targets.append(QString::fromLatin1(request.target));
    }
    return targets;
}

} // namespace

TEST(MailBodyInBrowser, ShowsCp949HangulThroughTheMessageConversion) {
    // The corpus's CP949 letter, sent as HTML under its understated label.
    QByteArray source = mailFixture(QStringLiteral("cp949.eml"));
    // Without the HTML label the conversion would have no reason to fill item.html, which the rest
    // of the test needs.
    source.replace("Content-Type: text/plain", "Content-Type: text/html");
    // The blank line that ends the headers is four bytes, CR LF CR LF, so this is the first byte
    // of the body. The closing tag goes in at the end first, which leaves the offset valid for the
    // opening one.
    const qsizetype bodyStart = source.indexOf("\r\n\r\n") + 4;
    source.insert(source.size(), "</p>");
    source.insert(bodyStart, "<p>");
    const MailListItem item = opened(source);
    ASSERT_TRUE(item.html);

    ShownMailBody shown;
    ASSERT_TRUE(shown.show(*item.html, item.plainText.value_or(item.preview)));
    // The first syllable is missing from the KS X 1001 set behind EUC-KR and exists only in
    // CP949's extension, so a decoder that took a narrower label at its word would lose it.
    EXPECT_TRUE(shown.rootText().contains(QStringLiteral("똠방각하께서")))
        << shown.rootText().toStdString();
}

TEST(MailBodyInBrowser, ShowsTheMessagesOwnImageByItsContentId) {
    const MailListItem item = opened(mailFixture(QStringLiteral("related-cid.eml")));
    ASSERT_TRUE(item.html);
    ShownMailBody shown;
    ASSERT_TRUE(shown.show(*item.html));
    // A broken image is also complete, but with a natural width of 0, so only a width above 0
    // proves that the content id led to real image data. While the image is still loading the
    // script gives false, which toInt reads as 0, and the wait goes on.
    EXPECT_TRUE(waitUntil([&] {
        return shown
                   .evaluate(QStringLiteral("document.images[0].complete && "
                                            "document.images[0].naturalWidth"))
                   .toInt() > 0;
    }));
}

TEST(MailBodyInBrowser, TakesTheHeightOfItsContent) {
    ShownMailBody shown;
    ASSERT_TRUE(shown.show(QStringLiteral("<p>Short note</p>")));
    shown.settle();
    MailBodyView* view = shown.view();
    // 80 and 180 are the floor and the starting value that the MailBodyHeight unit test pins. A
    // short note may shrink the body but must not push it above where it started.
    EXPECT_GE(view->contentHeight(), 80);
    EXPECT_LE(view->contentHeight(), 180);

    // Thirty blocks of 100 px, the first with a margin that must not collapse away.
    QString tall = QStringLiteral("<div style=\"margin-top:17px;height:100px\">first</div>");
    for (int i = 1; i < 30; ++i)
        tall += QStringLiteral("<div style=\"height:100px\">row %1</div>").arg(i);
    ASSERT_TRUE(shown.show(tall));
    // 17 px of margin and 30 blocks of 100 px make 3017; with the margin collapsed out of the root
    // it would be 3000. The loop starts at 1 because the first block is already there, and one
    // pixel of slack allows for rounding.
    EXPECT_TRUE(waitUntil([&] { return std::abs(view->contentHeight() - 3017) <= 1; }))
        << view->contentHeight();
    shown.settle(400);
    // The frame has reached the height and the page is as tall.
    EXPECT_EQ(view->findChild<MailBodyFrame*>()->height(), view->contentHeight());
    // At this height one view is expected to cover the whole body. The next test has a body for
    // which the view may be shorter than the content.
    EXPECT_EQ(view->webView()->height(), view->contentHeight());
}

// A body far taller than one web view may be: a band of coloured blocks, each painted
// where the scroll area shows it, at the top, in the middle and at the bottom.
TEST(MailBodyInBrowser, PaintsATallBodyWhereverTheScrollAreaShowsIt) {
    constexpr int kBlock = 1000;
    constexpr int kBlocks = 24;
    // The hues are 360 / 24 = 15 degrees apart, so one pixel tells which block is on screen: the
    // blocks checked below have the hues 0, 180 and 345.
    auto colour = [](int i) { return QColor::fromHsv(i * 360 / kBlocks, 200, 230); };
    QString tall;
    for (int i = 0; i < kBlocks; ++i)
        tall += QStringLiteral("<div style=\"height:%1px;background-color:%2\">%3</div>")
                    .arg(kBlock)
                    .arg(colour(i).name())
                    .arg(i);
    ShownMailBody shown;
    ASSERT_TRUE(shown.show(tall));
    MailBodyView* view = shown.view();
    // 24 blocks of 1000 px give 24,000 px, with no margins to add, so the height must match
    // exactly.
    ASSERT_TRUE(waitUntil([&] { return view->contentHeight() == kBlock * kBlocks; }))
        << view->contentHeight();
    // Within what a graphics texture may be, so that it paints at all.
    EXPECT_LE(view->webView()->height(), MailBodyFrame::kMaxContentDevicePixels);

    QScrollArea* scroll = shown.scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    QWidget* viewport = scroll->viewport();
    const int middle = viewport->height() / 2;
    // A scroll bar cuts a value down to its current maximum. Scrolling before the layout has
    // widened the range would stop short and show the wrong block.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() >= kBlock * kBlocks - viewport->height(); }));
    for (const int block : {0, kBlocks / 2, kBlocks - 1}) {
        SCOPED_TRACE(block);
        // Puts the middle of the block at the middle of the viewport. With a viewport 700 px high,
        // block 12 needs 12,000 + 500 - 350 = 12,150. The first and last blocks cannot be centred,
        // so the bar goes to its ends, where the viewport's middle still falls inside them: at 350
        // and at 23,300 + 350 = 23,650.
        bar->setValue(block == 0             ? 0
                      : block == kBlocks - 1 ? bar->maximum()
                                             : block * kBlock + kBlock / 2 - middle);
        // The grab below takes coordinates relative to the top-level window, not to the viewport.
        const QPoint centre =
            viewport->mapTo(&shown.window(), QPoint(viewport->width() / 2, middle));
        QColor seen;
        // Reads the pixel from the screen and not from the widget, so it sees what the engine
        // really painted. It polls because page and paint follow the scroll bar only after some
        // passes of the event loop.
        const bool painted = waitUntil([&] {
            seen = shown.window()
                       .screen()
                       ->grabWindow(shown.window().winId(), centre.x(), centre.y(), 1, 1)
                       .toImage()
                       .pixelColor(0, 0);
            return seen.rgb() == colour(block).rgb();
        });
        EXPECT_TRUE(painted) << "scrolled to " << bar->value() << ", saw "
                             << seen.name().toStdString() << " for "
                             << colour(block).name().toStdString();
    }

    // A wheel over the body moves the scroll area; the page never scrolls by itself.
    bar->setValue(0);
    // A web engine view takes its input through a child widget, its focus proxy; an event sent to
    // the view itself would not get to the page's input handling.
    QWidget* surface = view->webView()->focusProxy();
    ASSERT_NE(surface, nullptr);
    QWheelEvent wheel(QPointF(50, 50), surface->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle of -120 is one notch downwards. sendEvent delivers it before returning, so the bar
    // is checked without a wait.
    QCoreApplication::sendEvent(surface, &wheel);
    EXPECT_GT(bar->value(), 0);
}

TEST(MailBodyInBrowser, HandsWebAndMailLinksToTheOpenerAndDropsOthers) {
    SystemHandlerSpy system;
    ShownMailBody shown;
    // Each link gets a row of its own, 40 px high, so that a click at its centre can hit no other
    // link. The single arg call below fills every %1.
    const QString block = QStringLiteral("style=\"display:block;height:40px\"");
    ASSERT_TRUE(shown.show(
        QStringLiteral("<a href=\"https://studio.test/courses\" %1>web</a>"
                       "<a href=\"mailto:minji.kim@brindle.test\" %1>mail</a>"
                       "<a href=\"ftp://files.test/report.pdf\" %1>ftp</a>"
                       "<a href=\"https://studio.test/tab\" target=\"_self\" %1>self</a>")
            .arg(block)));
    // Taken before the clicks, to show afterwards that none of them moved the page.
    const QUrl document = shown.view()->page()->url();
    // The sanitiser keeps no ids; the links are found by their addresses.
    for (const char* link : {"a[href^=\"ftp:\"]", "a[href$=\"courses\"]", "a[href^=\"mailto:\"]",
                             "a[href$=\"tab\"]"}) {
        ASSERT_TRUE(shown.click(QLatin1String(link))) << link;
        // Gives each hand-off time to arrive before the next click, as the expected list below
        // depends on the order.
        runEventsFor(300);
    }
    // The ftp link is clicked first, so a hand-off of it would come ahead of the others and break
    // the exact comparison. The extra settling afterwards catches a late fourth one.
    EXPECT_TRUE(waitUntil([&] { return shown.opened().size() >= 3; }));
    shown.settle(300);
    EXPECT_EQ(shown.opened(), (QList<QUrl>{QUrl("https://studio.test/courses"),
                                           QUrl("mailto:minji.kim@brindle.test"),
                                           QUrl("https://studio.test/tab")}));
    EXPECT_TRUE(system.urls.isEmpty()) << system.urls.value(0).toString().toStdString();
    // An unchanged address alone would not show a navigation that went away and came back; the
    // history count of 1 rules that out too.
    EXPECT_EQ(shown.view()->page()->url(), document);
    EXPECT_EQ(shown.view()->page()->history()->count(), 1);
}

TEST(MailBodyInBrowser, HostileMailRunsNothingLoadsOnlyImagesAndStaysPut) {
    CountingHttpServer canary;
    SystemHandlerSpy system;
    for (const QString& name : mailBodyCorpusNames()) {
        SCOPED_TRACE(name.toStdString());
        // The server is shared by all mails of the loop, so its log is emptied to tie each request
        // to the mail named in the trace.
        canary.clear();
        const QString html = mailBodyCorpus(name, canary.origin());
        ShownMailBody shown;
        ASSERT_TRUE(shown.show(html));
        shown.settle(800);
        const QUrl document = shown.view()->page()->url();

        // Nothing of the mail's ran, nothing but images was asked for, and only the
        // images that the mail may show.
        EXPECT_FALSE(shown
                         .evaluate(QStringLiteral("document.documentElement.hasAttribute("
                                                  "'data-ran')"))
                         .toBool())
            << shown.evaluate(QStringLiteral("document.documentElement.getAttribute('data-ran')"))
                   .toString()
                   .toStdString();
        EXPECT_TRUE(canaryTargets(canary, false).filter(QStringLiteral("/ran")).isEmpty())
            << canaryTargets(canary, false).join(u' ').toStdString();
        // An empty list here means that every request so far was an image load, since the true
        // argument leaves those out.
        EXPECT_TRUE(canaryTargets(canary, true).isEmpty())
            << canaryTargets(canary, true).join(u' ').toStdString();

        // What the sender meant to show is shown.
        const QString expected =
            html.section(QStringLiteral("<!-- shows: "), 1).section(QStringLiteral(" -->"), 0, 0);
        EXPECT_TRUE(shown.rootText().contains(expected)) << shown.rootText().toStdString();
        // The counterpart of the empty lists above: at least one image must have been asked for,
        // or a page that loads nothing at all would pass as well.
        if (name.contains(QStringLiteral("newsletter"))) {
            EXPECT_FALSE(canaryTargets(canary, false).filter(QStringLiteral("/img/")).isEmpty());
        }

        // A click on every link and button neither navigates nor submits.
        const QString clickable = QStringLiteral("a,button,input,area");
        // Counted once, before the clicks. The indices stay good as long as no click replaces the
        // document, which the checks after the loop confirm.
        const int count =
            shown.evaluate(QStringLiteral("document.querySelectorAll('%1').length").arg(clickable))
                .toInt();
        for (int i = 0; i < count; ++i)
            shown.click(clickable, i);
        shown.settle(300);
        EXPECT_EQ(shown.view()->page()->url(), document);
        EXPECT_EQ(shown.view()->page()->history()->count(), 1);
        EXPECT_TRUE(canaryTargets(canary, false).filter(QStringLiteral("/ran")).isEmpty());
        EXPECT_TRUE(system.urls.isEmpty());
        // A click may hand a link to the opener, but only with a web or mail address, and the
        // opener here just records it.
        for (const QUrl& url : shown.opened())
            EXPECT_TRUE(url.scheme() == u"https" || url.scheme() == u"http" ||
                        url.scheme() == u"mailto")
                << url.toString().toStdString();
    }
    // With an empty corpus directory the loop above would check nothing and still pass.
    EXPECT_GE(mailBodyCorpusNames().size(), 9);
}

TEST(MailBodyInBrowser, ThePageRefusesScriptsLoadsAndNavigationsEvenWithoutTheSanitiser) {
    // This test builds its page without ShownMailBody, whose constructor otherwise does this, and
    // the flags must be set before the engine starts.
    keepMailBodiesOnLoopback();
    CountingHttpServer canary;
    // Each element tries its own way to run, load or navigate, and leaves a data-ran attribute or
    // a /ran/ request if it succeeds. The image with the source x is meant to fail, so that its
    // error handler would fire. The last image is the one load that is allowed.
    const QString raw = QStringLiteral(R"raw(<p>Raw text</p>
<script>document.documentElement.setAttribute('data-ran', 'script')</script>
<img src="x" onerror="document.documentElement.setAttribute('data-ran', 'onerror')">
<link rel="stylesheet" href="{o}/ran/link.css"><style>@import url({o}/ran/import.css);</style>
<meta http-equiv="refresh" content="0;url={o}/ran/refresh"><base href="{o}/ran/base/">
<iframe src="{o}/ran/frame"></iframe><object data="{o}/ran/object"></object>
<iframe srcdoc="<script>parent.document.documentElement.setAttribute('data-ran','frame')</script>"></iframe>
<form action="{o}/ran/form" method="post"><input name="a" value="b"></form>
<img src="{o}/img/kept.png">)raw")
                            .replace(QStringLiteral("{o}"), canary.origin());
    // The document as the view builds it, with raw markup where the sanitised would be.
    const QString marker = QStringLiteral("<p>marker</p>");
    QString document = buildMailBodyDocument(marker);
    // Had the sanitiser altered the marker, the replacement below would do nothing and the test
    // would examine a page without the raw markup.
    ASSERT_TRUE(document.contains(marker));
    document.replace(marker, raw);

    // Declared before the view, so that the view is destroyed first and the page, which it does
    // not own, is still alive then.
    MailBodyPage page(MailBodyProfile::profile());
    QWebEngineView view;
    view.setPage(&page);
    view.resize(800, 600);
    view.show();
    // Published documents are reached by this address; the withdraw at the end of the test is its
    // counterpart.
    const QUrl url = MailBodyProfile::documents()->publish(document);
    bool loaded = false;
    // Connected before the load starts, so that the signal cannot be missed. A failed load leaves
    // the flag false and the wait runs into its 20 s.
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    page.loadDocument(url);
    ASSERT_TRUE(waitUntil([&] { return loaded; }, std::chrono::seconds(20)));
    // Leaves room for what follows the load by itself, such as the refresh with its delay of 0 s.
    runEventsFor(1500);
    // A submit from our own world, out of the mail's reach, goes nowhere either.
    evaluateInPage(&page, QStringLiteral("document.forms[0].submit()"));
    runEventsFor(800);

    EXPECT_TRUE(evaluateInPage(&page, QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Raw text")));
    EXPECT_FALSE(evaluateInPage(&page, QStringLiteral("document.documentElement.hasAttribute("
                                                      "'data-ran')"))
                     .toBool());
    // The whole list is compared, so a single further request of whatever type fails, even a
    // second one for the permitted image.
    EXPECT_EQ(canaryTargets(canary, false), QStringList{QStringLiteral("/img/kept.png")});
    EXPECT_EQ(page.url(), url);
    EXPECT_EQ(page.history()->count(), 1);
    EXPECT_GE(page.refusedNavigations(), 1); // the refresh at least
    MailBodyProfile::documents()->withdraw(url);
}

TEST(MailBodyInBrowser, AKilledRendererShowsTheFallbackAndTheNextBodyGetsANewPage) {
    ShownMailBody shown;
    ASSERT_TRUE(
        shown.show(QStringLiteral("<p>First</p>"), QStringLiteral(" First in plain text ")));
    const qint64 pid = shown.view()->page()->renderProcessPid();
    // Not just a sanity check: kill with a pid of 0 would signal the test's whole process group,
    // and with -1 every process it may signal.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    // Held on to, since the failure must show in the view whose renderer died.
    MailBodyView* first = shown.view();
    ASSERT_TRUE(waitUntil([&] { return first->isFailed(); }));
    const auto* fallback = first->findChild<QLabel*>(QStringLiteral("mail-body-fallback"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->isVisible());
    // The blanks around the text that was passed in are gone: the fallback is trimmed.
    EXPECT_EQ(fallback->text(), QStringLiteral("First in plain text"));

    ASSERT_TRUE(shown.show(QStringLiteral("<p>Second</p>")));
    // The view is asked for again instead of using first, which the new content may have replaced.
    // A different process id shows that the second body does not rest on the dead renderer.
    EXPECT_NE(shown.view()->page()->renderProcessPid(), pid);
    EXPECT_EQ(shown.rootText(), QStringLiteral("Second"));
}

TEST(MailBodyInBrowser, ABodySupersededWhileItIsPreparedIsNeverShown) {
    ShownMailBody shown;
    ASSERT_TRUE(shown.show(QStringLiteral("<p>Before</p>")));
    int loads = 0;
    // Connected once the first body has loaded, so the count covers only what comes after it.
    QObject::connect(shown.view(), &MailBodyView::loaded, [&] { ++loads; });
    QString slow;
    for (int i = 0; i < 4000; ++i)
        slow += QStringLiteral("<table><tr><td><p>Message A, row %1</p></td></tr></table>").arg(i);
    // Set without waiting, so that message B arrives while these 4000 tables are still being
    // prepared.
    shown.body()->setContent(slow, QString());
    ASSERT_TRUE(shown.show(QStringLiteral("<p>Message B</p>")));
    // Long enough for a late message A to surface. It would then have raised the count to 2 or
    // replaced the text.
    shown.settle(2500);
    EXPECT_EQ(shown.rootText(), QStringLiteral("Message B"));
    EXPECT_EQ(loads, 1);
}

// The pane clears the body before it shows the next one. A load that replaces a page
// still loading gets no start of its own, and must not run into the load limit.
TEST(MailBodyInBrowser, ABodyThatReplacesALoadingOneStaysShown) {
    ShownMailBody shown;
    shown.body()->setContent({}, {});
    MailBodyView* view = shown.view();
    ASSERT_NE(view, nullptr);
    bool replaced = false;
    // Sets the new content from inside the start signal, the moment at which the first load is
    // certain to be under way. The exchange lets only the first start do so; otherwise the
    // replacement's own start could set the content again.
    QObject::connect(view->page(), &QWebEnginePage::loadStarted, view, [&] {
        if (!std::exchange(replaced, true))
            shown.body()->setContent(QStringLiteral("<p>Message B</p>"), QStringLiteral("B"));
    });
    ASSERT_TRUE(waitUntil([&] { return replaced; }, std::chrono::seconds(20)));
    runEventsFor(6000); // past the load limit
    // A limit still running for the replaced load would have turned the view to its fallback by
    // now, although message B had loaded.
    EXPECT_FALSE(view->isFailed());
    EXPECT_EQ(shown.rootText(), QStringLiteral("Message B"));
}

#include "mail_body_e2e_test.moc"
