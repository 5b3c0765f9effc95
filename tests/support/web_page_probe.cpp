/*
 * Drives a live browser view from a test and writes down what the page tries to do. Requests pass
 * through the interceptor, while navigations, windows and dialogs pass through the page subclass;
 * both write into members of the probe, so they hold a reference back to it. load() waits in a
 * nested event loop and then lets settle() watch the fetch list until it stops growing; evaluate()
 * waits in the same way for a script's answer.
 */
#include "support/web_page_probe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace brindle::test {

class WebPageProbe::Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit Interceptor(WebPageProbe& probe)
        : m_probe(probe) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        // Recorded before the decision to block, so a blocked request also counts as activity for
        // settle().
        m_probe.m_fetches.append({url, info.resourceType()});
        const bool local = url.scheme() == u"data" || url.host() == u"127.0.0.1";
        if (!local)
            info.block(true);
    }

private:
    WebPageProbe& m_probe;
};

class WebPageProbe::Page : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, WebPageProbe& probe)
        : QWebEnginePage(profile)
        , m_probe(probe) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // setHtml() asks for permission here too. The flag lets one main-frame request through per
        // load(); a later one, or one from a frame at any time, is recorded and refused.
        if (m_probe.m_loading && isMainFrame) {
            m_probe.m_loading = false; // the document itself
            return true;
        }
        m_probe.m_navigations.append(url);
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override {
        ++m_probe.m_windows;
        return nullptr;
    }
    void javaScriptAlert(const QUrl&, const QString& text) override {
        m_probe.m_dialogs.append(QStringLiteral("alert: ") + text);
    }
    // False answers as if the user had cancelled, so the script goes on at once and no modal
    // dialog holds up the test.
    bool javaScriptConfirm(const QUrl&, const QString& text) override {
        m_probe.m_dialogs.append(QStringLiteral("confirm: ") + text);
        return false;
    }
    bool javaScriptPrompt(const QUrl&, const QString& text, const QString&, QString*) override {
        m_probe.m_dialogs.append(QStringLiteral("prompt: ") + text);
        return false;
    }

private:
    WebPageProbe& m_probe;
};

WebPageProbe::WebPageProbe() {
    // Read when the engine starts: no GPU under Xvfb, and no name resolves but loopback.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-gpu --host-resolver-rules=\"MAP * ~NOTFOUND, EXCLUDE 127.0.0.1\"");
    m_profile = std::make_unique<QWebEngineProfile>(); // off the record
    m_interceptor = std::make_unique<Interceptor>(*this);
    // The profile does not take ownership; m_interceptor keeps the object alive.
    m_profile->setUrlRequestInterceptor(m_interceptor.get());
    m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEngineSettings* settings = m_profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // Icons are requests the engine makes by itself and would mix with the page's own fetches.
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_view = std::make_unique<QWebEngineView>();
    m_page = std::make_unique<Page>(m_profile.get(), *this);
    m_view->setPage(m_page.get());
    m_view->resize(900, 700);
    m_view->show();
}

// The record lists are declared last and would be destroyed first; resetting here keeps them alive
// while the page closes.
WebPageProbe::~WebPageProbe() {
    // The page goes before its profile.
    m_view.reset();
    m_page.reset();
}

// The records are not cleared, so a second call adds to those of the first.
bool WebPageProbe::load(const QString& html, const QUrl& baseUrl) {
    QEventLoop loop;
    bool ok = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection =
        connect(m_view->page(), &QWebEnginePage::loadFinished, &loop, [&](bool finished) {
            ok = finished;
            loop.quit();
        });
    m_loading = true;
    m_view->page()->setHtml(html, baseUrl);
    timeout.start(30'000);
    loop.exec();
    // settle() runs more events while these locals still exist; a later loadFinished would
    // otherwise overwrite ok.
    disconnect(connection);
    if (ok)
        settle();
    return ok;
}

void WebPageProbe::settle(int quietMs) {
    QElapsedTimer total;
    total.start();
    // No list has size -1, so at least one wait takes place. With one fetch during the first wait,
    // seen is 0 and the size 1, and a second wait follows. The 20 s limit is tested between waits.
    qsizetype seen = -1;
    while (seen != m_fetches.size() && total.elapsed() < 20'000) {
        seen = m_fetches.size();
        QEventLoop loop;
        QTimer::singleShot(quietMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// After 10 s without an answer the result is an invalid QVariant, which visibleText() turns into
// an empty string.
QVariant WebPageProbe::evaluate(const QString& script) {
    // The answer may come after the wait has given up; it then finds nobody.
    auto result = std::make_shared<QVariant>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [result, waiting](const QVariant& value) {
                                      *result = value;
                                      if (waiting)
                                          waiting->quit();
                                  });
    loop.exec();
    return *result;
}

} // namespace brindle::test
