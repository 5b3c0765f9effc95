// The sanitiser's output in a real browser engine with scripts on, served with a
// loopback server that counts every request (label ui, on Xvfb).
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "message_view/mail_html_sanitizer.h"
#include "support/counting_http_server.h"
#include "support/web_page_probe.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Hostile and ordinary mail in one body. Every address is the counting server's ("{o}"),
// and the path names what loading it would mean.
const char* const kMail = R"mail(<html lang="ko"><head>
<base href="{o}/base/"><link rel="stylesheet" href="{o}/link.css"><link rel="prefetch" href="{o}/prefetch">
<meta http-equiv="refresh" content="0;url={o}/refresh"><script src="{o}/script.js"></script>
<style>
@import url({o}/import.css);
@font-face{font-family:Evil;src:url({o}/font.woff)}
.f{font-family:Evil;filter:url({o}/filter.svg#f);clip-path:url({o}/clip.svg#c)}
.c{cursor:url({o}/cursor.cur),auto;background-image:image-set("file:///etc/set.png" 1x)}
.e{cursor:u\72l({o}/escaped.cur),auto;list-style:u\72l(file:///etc/escaped.png\")}
.c::after{content:url({o}/content.png)}
.bg{background:url({o}/bg.png) no-repeat}
.menu{display:none}#t:checked~.menu{display:block}
</style></head>
<body bgcolor="#fafafa" onload="fetch('/ran-onload')">
<p class="f c e">Styled text</p>
<div class="bg">Background box</div>
<img src="{o}/img.png" alt="picture"><img src="x" onerror="fetch('/ran-onerror');alert('onerror')">
<img src="\\127.0.0.1\share\unc.png"><img srcset="{o}/srcset.png 2x">
<picture><source srcset="{o}/picture.png"><img src="{o}/picture-fallback.png"></picture>
<svg onload="alert('svg')"><image href="{o}/svg-image.png"/><use href="{o}/use.svg#u"/><text>SVG text</text></svg>
<math><mi>x</mi><mo>=</mo><mn>2</mn></math>
<svg><g><p>After an unclosed svg</p>
<video src="{o}/video.mp4" poster="{o}/poster.png"><a href="https://x.test/watch">Watch the video</a></video>
<audio src="{o}/audio.mp3"></audio>
<iframe src="{o}/frame.html"></iframe><iframe srcdoc="<script>parent.alert('frame')</script>"></iframe>
<object data="{o}/object.swf"></object><embed src="{o}/embed.swf">
<form action="{o}/form"><input name="pw" value="x"><button>Send</button></form>
<input type="image" src="{o}/input.png">
<a href="javascript:alert('link')" ping="{o}/ping">A link</a>
<details open ontoggle="fetch('/ran-toggle')"><summary>Summary</summary>Details text</details>
<div style="position:fixed;top:0;left:0;width:100%;height:100%;opacity:0.01;z-index:99999">
<a href="https://x.test/phish">Overlay</a></div>
<input type="checkbox" id="t"><label for="t">Menu</label><div class="menu">Menu items</div>
<img src="{o}/map.png" usemap="#m"><map name="m"><area shape="rect" coords="0,0,10,10"
 href="https://x.test/area" alt="Area"></map>
<p>Tom &amp; Jerry</p>
</body></html>)mail";

} // namespace

// Joins two independent views of one page load: what the engine asked for, as the probe records
// it, and what reached the server. Refused addresses must be missing from the first, and allowed
// images must be present, so a page that failed to load anything cannot pass.
TEST(MailHtmlInBrowser, RunsNoScriptFetchesOnlyImagesAndShowsTheText) {
    CountingHttpServer server;
    const QString origin = server.origin();
    // Filling in the server's own origin turns each address in the mail into one that can be
    // counted. The sanitiser gets the same origin, so relative addresses also resolve to this
    // server.
    const QString mail = QString::fromUtf8(kMail).replace(QStringLiteral("{o}"), origin);
    const QString html = MailHtmlSanitizer(origin).sanitize(mail);

    WebPageProbe page;
    ASSERT_TRUE(page.load(html, server.url()));

    EXPECT_TRUE(page.dialogs().isEmpty()) << page.dialogs().join(u'\n').toStdString();
    EXPECT_TRUE(page.navigations().isEmpty())
        << page.navigations().value(0).toString().toStdString();
    EXPECT_EQ(page.windowsAsked(), 0);
    QStringList fetched;
    for (const WebPageProbe::Fetch& fetch : page.fetches()) {
        // A data address carries its content with it and asks no server, so it is left out of the
        // list.
        if (fetch.url.scheme() == u"data")
            continue;
        // The path is enough to recognise a resource, since each one in the mail is named after
        // the element or rule that would load it.
        fetched.append(fetch.url.path());
        EXPECT_EQ(fetch.type, QWebEngineUrlRequestInfo::ResourceTypeImage)
            << fetch.url.toString().toStdString();
    }
    // Names are matched as substrings of all paths joined together. The bare "ran-" therefore
    // covers "/ran-onload", "/ran-onerror" and "/ran-toggle", which only a script that ran would
    // fetch. The pictures from srcset and source stand in neither list, but the type check above
    // still holds for them.
    for (const char* refused :
         {"base",   "link",  "prefetch", "refresh", "script",  "import", "font",
          "filter", "clip",  "cursor",   "content", "escaped", "unc",    "svg-image",
          "use",    "video", "poster",   "audio",   "frame",   "object", "embed",
          "form",   "input", "ping",     "ran-"}) {
        EXPECT_FALSE(fetched.join(u' ').contains(QLatin1String(refused)))
            << refused << " in " << fetched.join(u' ').toStdString();
    }
    // One image from an img element, one from a CSS background and one with an image map: each
    // must still load.
    for (const char* image : {"/img.png", "/bg.png", "/map.png"})
        EXPECT_TRUE(fetched.contains(QLatin1String(image))) << image;
    // The server saw what the engine asked for, and only images.
    ASSERT_FALSE(server.requests().isEmpty());
    // The engine itself sends this header to say what a request is for, and CSS backgrounds count
    // as "image" too.
    for (const CountingHttpServer::Request& request : server.requests())
        EXPECT_EQ(request.headers.value("sec-fetch-dest"), "image") << request.target.toStdString();

    const QString text = page.visibleText();
    for (const char* shown :
         {"Styled text", "Background box", "SVG text", "After an unclosed svg", "Watch the video",
          "Summary", "Details text", "Overlay", "Menu", "Tom & Jerry"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << " not in\n"
                                                         << text.toStdString();
    // The computed style is asked for, so it makes no difference whether a position came from a
    // style attribute or a sheet. The mail does hold a fixed overlay over the full page, and its
    // text is still expected above.
    EXPECT_EQ(page.evaluate(QStringLiteral(
                  "[...document.querySelectorAll('*')].filter(e => ['fixed', 'sticky']"
                  ".includes(getComputedStyle(e).position)).length")),
              QVariant(0));

    // The menu that a checkbox opens opens as its sender made it.
    EXPECT_FALSE(text.contains(QLatin1String("Menu items")));
    // The click works only if all names were moved alike: the label's "for", the checkbox id, the
    // class of the menu and both selectors in the "#t:checked~.menu" rule. If one kept its old
    // name, the menu would stay hidden. The visible text is read anew afterwards, since the string
    // above was taken before the click.
    page.evaluate(QStringLiteral("document.querySelector('label').click()"));
    EXPECT_TRUE(page.visibleText().contains(QLatin1String("Menu items")));
    // Settling comes before the last two checks so that a dialog or a navigation set off by the
    // click is counted as well.
    page.settle();
    EXPECT_TRUE(page.dialogs().isEmpty());
    EXPECT_TRUE(page.navigations().isEmpty());
}
