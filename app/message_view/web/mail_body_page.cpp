/*
 * Lets one announced navigation through and counts and refuses the others. loadDocument announces
 * the address, acceptNavigationRequest uses it up, and link clicks leave as linkClicked.
 */
#include "message_view/web/mail_body_page.h"

#include <QColor>
#include <QWebEngineNewWindowRequest>

namespace brindle {

MailBodyPage::MailBodyPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
    setBackgroundColor(QColor(Qt::white));
    // A link with a target (the document's base sets one for all) asks for a window.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                ++m_refused;
                // A window asked for without a user's action is counted but not reported as a
                // click.
                if (request.isUserInitiated())
                    Q_EMIT linkClicked(request.requestedUrl());
            });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
}

void MailBodyPage::loadDocument(const QUrl& url) {
    // Set before load(), whose navigation request is checked against it.
    m_expected = url;
    load(url);
}

bool MailBodyPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && !m_expected.isEmpty() && url == m_expected &&
        type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted) {
        // Accepted once only: a reload of the same address finds nothing expected and is refused.
        m_expected.clear();
        return true;
    }
    ++m_refused;
    // A click that would navigate a subframe is refused without a report.
    if (type == NavigationTypeLinkClicked && isMainFrame)
        Q_EMIT linkClicked(url);
    return false;
}

QWebEnginePage* MailBodyPage::createWindow(WebWindowType) {
    return nullptr;
}

} // namespace brindle
