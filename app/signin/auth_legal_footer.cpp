/*
 * Shows the legal notice with two links and sends a clicked link's address to an opener. The
 * opener is either the caller's function or openInBrowser, which starts a detached coroutine, so
 * the click returns without waiting for the launch.
 */
#include "signin/auth_legal_footer.h"

#include "base/build_settings.h"
#include "base/detached_task.h"
#include "base/url_launcher.h"
#include "signin/auth_links.h"
#include "signin/auth_text_style.h"
#include "ui/flow_layout.h"

namespace brindle {

namespace {

// The paths start with a slash, so resolving replaces whatever path the site address has instead
// of appending to it.
QUrl onPublicSite(const QString& path) {
    return QUrl(BuildSettings::publicSiteUrl()).resolved(QUrl(path));
}

// The address is taken by value because the coroutine can outlive the caller's reference; the
// launcher likewise lives in the coroutine until the await ends.
QCoro::Task<> launch(QUrl url) {
    const UrlLauncher launcher;
    auto launched = launcher.launch(url);
    co_await std::move(launched);
}

} // namespace

AuthLegalFooter::AuthLegalFooter(UrlOpener opener, QWidget* parent)
    : QWidget(parent)
    , m_opener(opener ? std::move(opener) : UrlOpener(&AuthLegalFooter::openInBrowser))
    , m_terms(new AuthFooterLink(
          QStringLiteral("이용약관"), [this] { m_opener(termsUrl()); }, false, this))
    , m_privacy(new AuthFooterLink(
          QStringLiteral("개인정보처리방침"), [this] { m_opener(privacyUrl()); }, true, this)) {
    setObjectName(QStringLiteral("auth-legal-footer"));
    m_terms->setObjectName(QStringLiteral("auth-legal-terms"));
    m_privacy->setObjectName(QStringLiteral("auth-legal-privacy"));
    auto* row = new FlowLayout(this, 14, 4);
    row->setContentsMargins(0, 0, 0, 0);
    auto* notice = makeAuthText(BuildSettings::legalNotice(), QStringLiteral("auth-legal-notice"),
                                12, QFont::Normal, authMutedText(), this);
    notice->setWordWrap(false);
    row->addWidget(notice);
    row->addWidget(m_terms);
    row->addWidget(m_privacy);
}

QUrl AuthLegalFooter::termsUrl() {
    return onPublicSite(QStringLiteral("/terms"));
}

QUrl AuthLegalFooter::privacyUrl() {
    return onPublicSite(QStringLiteral("/privacy"));
}

void AuthLegalFooter::openInBrowser(const QUrl& url) {
    startDetached(launch(url), QStringLiteral("Opening a legal page"));
}

} // namespace brindle
