// Benchmarks of the mail body's web view (label bench, run with `scripts/test -L bench`):
// the time from a body's content to its page painted, cold and warm, and the memory
// that showing one body after another adds. They print their figures beside the aims.
#include <algorithm>
#include <cstdio>
#include <functional>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "mail_body_fixture.h"
#include "message_view/web/mail_body_profile.h"
#include "message_view/web/mail_body_view.h"
#include "message_view/web/message_html_body.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;

namespace {

// Calls back on every paint of a web view's surface.
class PaintWatch : public QObject {
public:
    PaintWatch(QWebEngineView* view, std::function<void()> painted)
        : m_view(view)
        , m_painted(std::move(painted)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_view && target == m_view->focusProxy())
            m_painted();
        return false;
    }

private:
    QPointer<QWebEngineView> m_view;
    std::function<void()> m_painted;
};

QString plainMail() {
    return QStringLiteral("<p>안녕하세요,</p><p>The weekly report is attached below. 회의는 "
                          "목요일 오후 2시입니다.</p><p>Minji</p>");
}

// A table-laid newsletter of about `bytes`, as mailing tools write it.
QString newsletter(qsizetype bytes) {
    const QString story = QStringLiteral(
        "<tr><td style=\"padding:16px 24px;font-family:Arial,sans-serif;font-size:15px;"
        "line-height:1.6;color:#333\"><table width=\"100%\"><tr><td width=\"180\"><a href="
        "\"https://t.example/c?u=%1\"><img width=\"160\" height=\"90\" alt=\"기사 사진\" "
        "style=\"display:block;border:0\"></a></td><td valign=\"top\"><h2 style=\"margin:0 0 "
        "8px;font-size:20px\">이번 주 소식 %1</h2><p style=\"margin:0 0 12px\">새 기능과 "
        "업데이트를 소개합니다. We shipped faster search, <b>better</b> previews and "
        "<i>fewer</i> clicks &amp; more.</p><a href=\"https://t.example/r?id=%1\" style=\""
        "padding:8px 16px;text-decoration:none\">자세히 보기</a></td></tr></table></td></tr>");
    QString html = QStringLiteral("<table width=\"600\" align=\"center\">");
    const qsizetype storyBytes = story.arg(0).toUtf8().size();
    for (qsizetype i = 0; i < bytes / storyBytes; ++i)
        html += story.arg(i);
    return html + QStringLiteral("</table>");
}

// A mail whose inline image (put in as a data URL, as the conversion does) is about 5 MB.
QString imageMail() {
    QImage image(1300, 1000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<p>The photo, %1 MB:</p><img src=\"data:image/png;base64,")
               .arg(png.size() / 1048576.0, 0, 'f', 1) +
           QString::fromLatin1(png.toBase64()) + QStringLiteral("\">");
}

// Milliseconds from the content to its page painted: `shown` at the first paint once
// the new document is laid out (a long one is painted before it is all read), `loaded`
// once it is loaded and painted; -1 on failure. The wait runs the event loop without
// sleeping, as the app's does: the engine's browser side works in it.
struct BodyTimes {
    qint64 shown = -1;
    qint64 loaded = -1;
};

BodyTimes timeToPaint(ShownMailBody& shown, const QString& html) {
    QElapsedTimer timer;
    timer.start();
    shown.body()->setContent(html, QString());
    MailBodyView* view = shown.view();
    if (!view->webView())
        return {};
    BodyTimes times;
    bool started = false;
    bool committed = false;
    bool laidOut = false;
    bool loaded = false;
    bool painted = false;
    auto check = [&] {
        if (painted && loaded && times.loaded < 0) {
            times.loaded = timer.elapsed();
            if (times.shown < 0)
                times.shown = times.loaded;
        }
    };
    const PaintWatch watch(view->webView(), [&] {
        painted = painted || started;
        if (laidOut && times.shown < 0)
            times.shown = timer.elapsed();
        check();
    });
    QWebEnginePage* page = view->page();
    const QList<QMetaObject::Connection> connections = {
        QObject::connect(page, &QWebEnginePage::loadStarted, [&] { started = true; }),
        QObject::connect(page, &QWebEnginePage::urlChanged,
                         [&] { committed = committed || started; }),
        QObject::connect(page, &QWebEnginePage::contentsSizeChanged,
                         [&] { laidOut = laidOut || committed; }),
        QObject::connect(view, &MailBodyView::loaded,
                         [&] {
                             loaded = true;
                             check();
                         }),
    };
    const bool done =
        waitUntil([&] { return view->isFailed() || times.loaded >= 0; }, std::chrono::seconds(30));
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    return done && !view->isFailed() ? times : BodyTimes{};
}

qint64 median(QList<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

// Resident bytes of a process, 0 where they cannot be read.
qint64 residentBytes(qint64 pid) {
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid)
                     : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

} // namespace

TEST(MailBodyBench, FirstBodyCold) {
    ShownMailBody shown;
    const qint64 ms = timeToPaint(shown, plainMail()).loaded;
    std::printf("first body, engine not started:  %5lld ms\n", static_cast<long long>(ms));
    EXPECT_GT(ms, 0);
}

TEST(MailBodyBench, FirstBodyAfterTheWarmUp) {
    keepMailBodiesOnLoopback();
    warmMailBodyProfile();
    runEventsFor(3000); // the app's start-up goes on meanwhile
    ShownMailBody shown;
    const qint64 ms = timeToPaint(shown, plainMail()).loaded;
    std::printf("first body, engine warmed:       %5lld ms\n", static_cast<long long>(ms));
    EXPECT_GT(ms, 0);
}

TEST(MailBodyBench, WarmBodiesPlainNewsletterAndLargeImage) {
    ShownMailBody shown;
    ASSERT_GT(timeToPaint(shown, QStringLiteral("<p>warm-up</p>")).loaded, 0);
    const QString large = imageMail();
    const struct {
        const char* name;
        QString html;
        qint64 aimMs;
    } bodies[] = {
        {"plain mail", plainMail(), 100},
        {"newsletter, 300 KB", newsletter(300 * 1024), 300},
        {"inline image, 5 MB", large, 0},
    };
    for (const auto& body : bodies) {
        QList<qint64> shownTimes;
        QList<qint64> loadedTimes;
        for (int i = 0; i < 5; ++i) {
            // Each time a new text, as a new message would be.
            const BodyTimes times =
                timeToPaint(shown, body.html + QStringLiteral("<p>%1</p>").arg(i));
            shownTimes.append(times.shown);
            loadedTimes.append(times.loaded);
        }
        const qint64 ms = median(shownTimes);
        std::printf("warm, %-20s painted %5lld ms, loaded %5lld ms (medians of 5; input %.2f MB; "
                    "aim %s)\n",
                    body.name, static_cast<long long>(ms),
                    static_cast<long long>(median(loadedTimes)),
                    body.html.toUtf8().size() / 1048576.0,
                    body.aimMs ? qPrintable(QStringLiteral("%1 ms").arg(body.aimMs)) : "none");
        EXPECT_GT(ms, 0) << body.name;
    }
}

TEST(MailBodyBench, MemoryStaysFlatOverTwoHundredBodies) {
    ShownMailBody shown;
    const QString letter = newsletter(60 * 1024);
    auto total = [&] {
        const QWebEnginePage* page = shown.view()->page();
        return residentBytes(0) + (page ? residentBytes(page->renderProcessPid()) : 0);
    };
    qint64 settled = 0;
    qint64 halfway = 0;
    constexpr int kBodies = 200;
    for (int i = 0; i < kBodies; ++i) {
        const QString html = (i % 2 ? letter : plainMail()) + QStringLiteral("<p>#%1</p>").arg(i);
        ASSERT_GT(timeToPaint(shown, html).loaded, 0) << i;
        if (i == 19 || i == 99) {
            runEventsFor(500);
            (i == 19 ? settled : halfway) = total();
        }
    }
    runEventsFor(500);
    const qint64 last = total();
    std::printf("memory after 20 bodies %.1f MB, after 100 %.1f MB, after %d %.1f MB (app and "
                "renderer; aim flat)\n",
                settled / 1048576.0, halfway / 1048576.0, kBodies, last / 1048576.0);
}
