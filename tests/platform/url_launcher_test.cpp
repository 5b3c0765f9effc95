/*
 * Sends addresses through the plugin's channel and compares each reply with the expected verdict.
 * Handlers registered for the schemes collect what would have been opened, so the test checks both
 * the answer and the effect.
 */
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_view.h"
#include "engine/method_channel.h"
#include "platform/url_launcher_plugin.h"

using namespace brindle::engine;

namespace {

// QDesktopServices calls the handler by its slot name, which needs the meta-object and thus the
// moc include at the end.
class Opened : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

TEST(UrlLauncher, HandsOnlyWebAndMailAddressesToTheSystem) {
    QWidget window;
    Engine engine(new EngineView(&window));
    brindle::platform::UrlLauncherPlugin::registerWith(
        engine.plugins().registrarForPlugin("url_launcher"));
    Opened opened;
    // Every scheme is caught here, so that nothing reaches the desktop.
    const auto schemes = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");

    const MethodChannel channel(engine.messenger(), "brindle/url_launcher");
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://127.0.0.1/terms", true},
        {"http://127.0.0.1/privacy", true},
        {"mailto:help@brindle.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"https://", false},
        {"not a url", false},
    };
    for (const auto& [url, launched] : cases) {
        const auto reply = QCoro::waitFor(channel.invoke("launch", CodecValue::Map{{"url", url}}));
        EXPECT_EQ(reply.value, CodecValue(launched)) << url;
    }
    // Three of the eight cases are expected to launch: https, http and mailto.
    EXPECT_EQ(opened.urls.size(), 3);
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

#include "url_launcher_test.moc"
