#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineUrlRequestInfo>

class QWebEngineProfile;
class QWebEngineView;

namespace brindle::test {

// A page of the real browser engine with scripts on, under test: it loads HTML and
// records what a mail body must never do (navigate, open windows, show dialogs) and
// everything the page fetched, by kind. Fetches from other hosts than 127.0.0.1 are
// recorded and blocked, so a test never leaves the machine. Needs a display (xcb).
class WebPageProbe : public QObject {
    Q_OBJECT
public:
    struct Fetch {
        QUrl url;
        QWebEngineUrlRequestInfo::ResourceType type;
    };

    WebPageProbe();
    ~WebPageProbe() override;

    // Loads `html` as the document at `baseUrl` and waits until it has loaded and
    // nothing more was fetched for a while. False when the load failed or timed out.
    bool load(const QString& html, const QUrl& baseUrl);
    // Runs a script apart from the page's own and gives its result.
    QVariant evaluate(const QString& script);
    QString visibleText() { return evaluate(QStringLiteral("document.body.innerText")).toString(); }
    // Waits until nothing more is fetched for `quietMs`.
    void settle(int quietMs = 600);

    QWebEngineView* view() const { return m_view.get(); }
    const QList<Fetch>& fetches() const { return m_fetches; }
    // Navigations the page asked for after its own load, frames included.
    const QList<QUrl>& navigations() const { return m_navigations; }
    const QStringList& dialogs() const { return m_dialogs; }
    int windowsAsked() const { return m_windows; }

private:
    class Page;
    class Interceptor;

    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<Interceptor> m_interceptor;
    std::unique_ptr<Page> m_page;
    std::unique_ptr<QWebEngineView> m_view;
    QList<Fetch> m_fetches;
    QList<QUrl> m_navigations;
    QStringList m_dialogs;
    int m_windows = 0;
    bool m_loading = false;
};

} // namespace brindle::test
