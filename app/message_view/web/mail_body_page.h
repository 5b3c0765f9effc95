#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace brindle {

// A mail body's page: it loads the one document it is given and nothing after it.
// Every other navigation is refused, a clicked link is reported instead of followed,
// and no window ever opens.
class MailBodyPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit MailBodyPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    // Loads `url`, the only navigation that the page accepts until the next load.
    void loadDocument(const QUrl& url);
    // Navigations refused since the page was made, its own reloads included.
    int refusedNavigations() const { return m_refused; }

Q_SIGNALS:
    // The user clicked a link: the address that the page did not follow.
    void linkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    // Mail has no say in the app's log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    QUrl m_expected;
    int m_refused = 0;
};

} // namespace brindle
