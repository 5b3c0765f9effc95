#include "message_view/web/mail_body_document.h"

#include <QUrl>

#include "message_view/mail_html_sanitizer.h"

namespace brindle {

namespace {

// The policy is the page's second guard after the sanitiser: even markup that slipped
// through cannot script, frame, submit or rebase the page, nor load anything but images.
QString contentSecurityPolicy(const QString& origin) {
    return QStringLiteral("default-src 'none'; script-src 'none'; object-src 'none'; "
                          "frame-src 'none'; child-src 'none'; worker-src 'none'; "
                          "form-action 'none'; connect-src 'none'; font-src 'none'; "
                          "media-src 'none'; manifest-src 'none'; style-src 'unsafe-inline'; "
                          "img-src http: https: data:; base-uri ") +
           origin;
}

// Scheme, host and port of the web mail address, as a policy source names them.
QString originOf(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("'none'");
    return url
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

const char* const kStyle = R"css(
:root{color-scheme:light}
html,body{width:100%;min-width:0;margin:0;padding:0;background:#fff;overflow-x:auto;
overflow-y:hidden;-webkit-text-size-adjust:100%;text-size-adjust:100%;word-break:normal}
*{-webkit-user-select:text;user-select:text}
#Brindle-root{display:flow-root;width:100%;box-sizing:border-box;overflow-wrap:anywhere}
#Brindle-root table,#Brindle-root img{max-width:100%}
#Brindle-root img{height:auto}
#Brindle-root pre{max-width:100%;white-space:pre-wrap}
)css";

} // namespace

QString buildMailBodyDocument(const QString& html) {
    const QString origin = originOf(mailWebOrigin());
    const QString base = origin.startsWith(u'\'') ? QString() : origin + u'/';
    QString document =
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
                       "maximum-scale=5, user-scalable=yes\">");
    document += QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
                contentSecurityPolicy(origin).toHtmlEscaped() + QStringLiteral("\">");
    if (!base.isEmpty())
        document += QStringLiteral("<base href=\"") + base.toHtmlEscaped() +
                    QStringLiteral("\" target=\"_blank\">");
    // The style sheet twice: in the head, so that the first layout already has it (a
    // long mail is painted before it is all read, and the sheet at the end alone lays it
    // out again); after the mail, so that it wins over the mail's own sheets.
    const QString style =
        QStringLiteral("<style>") + QLatin1String(kStyle) + QStringLiteral("</style>");
    document += style + QStringLiteral("</head><body><div id=\"") + QLatin1String(kMailBodyRootId) +
                QStringLiteral("\">") + sanitizeMailHtml(html) + QStringLiteral("</div>") + style +
                QStringLiteral("</body></html>");
    return document;
}

} // namespace brindle
