#pragma once

#include <functional>

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

#include "message_view/web/mail_body_height.h"

class QLabel;
class QWebEngineLoadingInfo;
class QWebEnginePage;

namespace brindle {

class MailBodyFrame;
class MailBodyPage;

// Hands a clicked web or mail address to whoever opens it.
using MailLinkOpener = std::function<void(const QUrl&)>;

// A mail body in the browser engine, at the height of its content: a loading area
// until the page exists, the page when it does, and the fallback text when the engine
// is missing, the document does not load or its renderer dies (final for this view).
class MailBodyView : public QWidget {
    Q_OBJECT
public:
    // Without an opener, links go to the system's browser or mail program.
    explicit MailBodyView(const QString& fallbackText, MailLinkOpener opener = {},
                          QWidget* parent = nullptr);
    ~MailBodyView() override;

    // The prepared HTML to show; its document is built away from the UI thread, and one
    // that was superseded meanwhile is never shown.
    void setHtml(const QString& html);
    void setFallbackText(const QString& text);
    void setLinkOpener(MailLinkOpener opener);

    // A report of the page: its height or a clicked link.
    void handleWebMessage(const QString& message);
    void applyContentHeight(double height);

    bool isReady() const { return m_ready; }
    bool isFailed() const { return m_failed; }
    int contentHeight() const { return m_height.pixels(); }
    QWebEnginePage* page() const;
    QWebEngineView* webView() const { return m_web; }
    QString fallbackText() const;

    static void openWithSystem(const QUrl& url);

Q_SIGNALS:
    // The current document has loaded.
    void loaded();
    void failed();
    void contentHeightChanged(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initializeWebView();
    void loadHtml();
    void prepare(const QString& html);
    void onLoading(const QWebEngineLoadingInfo& info);
    void started();
    void measure();
    void scrollPage(int y);
    void openLink(const QUrl& url);
    void fail(const QString& reason);
    void withdrawDocument();
    void showState();

    MailLinkOpener m_opener;
    QWidget* m_loading;
    QLabel* m_fallback;
    MailBodyFrame* m_frame;
    QPointer<MailBodyPage> m_page;
    QPointer<QWebEngineView> m_web;
    MailBodyHeight m_height;
    QString m_fallbackSource;
    QString m_html;
    QString m_document;
    QUrl m_url;
    quint64 m_generation = 0;
    QTimer m_loadTimeout;
    QTimer m_remeasure;
    bool m_ready = false;
    bool m_failed = false;
};

} // namespace brindle
