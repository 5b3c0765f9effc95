#include "message_view/web/mail_body_profile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>

#include "message_view/web/mail_body_request_filter.h"
#include "message_view/web/mail_body_scheme_handler.h"

namespace brindle {

namespace {

struct Profile {
    QPointer<QWebEngineProfile> profile;
    MailBodySchemeHandler* documents = nullptr;
};

// Schemes are fixed when the engine starts, so ours is registered before any profile.
void registerScheme() {
    QWebEngineUrlScheme scheme(MailBodySchemeHandler::kScheme);
    // One host for all documents: one origin, so a page keeps its renderer from one
    // message to the next.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void configure(QWebEngineSettings* settings) {
    using S = QWebEngineSettings;
    // The mail's own scripts never run; ours run in a world of their own.
    settings->setAttribute(S::JavascriptEnabled, false);
    settings->setAttribute(S::JavascriptCanOpenWindows, false);
    settings->setAttribute(S::JavascriptCanAccessClipboard, false);
    settings->setAttribute(S::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(S::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(S::LocalStorageEnabled, false);
    settings->setAttribute(S::PluginsEnabled, false);
    settings->setAttribute(S::PdfViewerEnabled, false);
    settings->setAttribute(S::AutoLoadIconsForPage, false);
    settings->setAttribute(S::TouchIconsEnabled, false);
    settings->setAttribute(S::ErrorPageEnabled, false);
    settings->setAttribute(S::FullScreenSupportEnabled, false);
    settings->setAttribute(S::ScreenCaptureEnabled, false);
    settings->setAttribute(S::WebGLEnabled, false);
    settings->setAttribute(S::Accelerated2dCanvasEnabled, false);
    settings->setAttribute(S::HyperlinkAuditingEnabled, false);
    settings->setAttribute(S::DnsPrefetchEnabled, false);
    settings->setAttribute(S::NavigateOnDropEnabled, false);
    settings->setAttribute(S::FocusOnNavigationEnabled, false);
    // A click on a mail or web link reaches the page's navigation check, which hands it
    // on; nothing reaches the system's handlers directly.
    settings->setUnknownUrlSchemePolicy(S::AllowUnknownUrlSchemesFromUserInteraction);
    // Mail that names no font reads in the app's type, not the engine's serif.
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    settings->setFontFamily(S::StandardFont, family);
    settings->setFontFamily(S::SansSerifFont, family);
}

QWebEngineProfile* create(Profile& made) {
    registerScheme();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                           QStringLiteral("/mail-body");
    auto* profile = new QWebEngineProfile(QStringLiteral("mail-body"), qApp);
    profile->setPersistentStoragePath(folder + QStringLiteral("/storage"));
    profile->setCachePath(folder + QStringLiteral("/cache"));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // Images may answer with cookies that would follow the reader from mail to mail.
    profile->cookieStore()->setCookieFilter(
        [](const QWebEngineCookieStore::FilterRequest&) { return false; });
    profile->setUrlRequestInterceptor(new MailBodyRequestFilter(profile));
    made.documents = new MailBodySchemeHandler(profile);
    profile->installUrlSchemeHandler(MailBodySchemeHandler::kScheme, made.documents);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    configure(profile->settings());
    return profile;
}

Profile& shared() {
    static Profile made;
    if (!made.profile && MailBodyProfile::available())
        made.profile = create(made);
    return made;
}

} // namespace

bool MailBodyProfile::available() {
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != u"offscreen" && platform != u"minimal";
}

QWebEngineProfile* MailBodyProfile::profile() {
    return shared().profile;
}

MailBodySchemeHandler* MailBodyProfile::documents() {
    return shared().profile ? shared().documents : nullptr;
}

void warmMailBodyProfile() {
    QWebEngineProfile* profile = MailBodyProfile::profile();
    if (!profile) {
        qInfo().noquote() << "Mail body web view is unavailable on the"
                          << QGuiApplication::platformName() << "platform.";
        return;
    }
    // A page that loads an empty body starts the engine and a renderer, then goes.
    auto* page = new QWebEnginePage(profile, profile);
    const QUrl url = MailBodyProfile::documents()->publish(QStringLiteral("<!doctype html>"));
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [page, url](bool) {
        MailBodyProfile::documents()->withdraw(url);
        page->deleteLater();
    });
    page->load(url);
}

} // namespace brindle
