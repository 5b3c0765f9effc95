/*
 * Decides by scheme and resource type which requests of the page go out, and blocks the rest
 * before they are sent.
 */
#include "message_view/web/mail_body_request_filter.h"

#include "message_view/web/mail_body_scheme_handler.h"

namespace brindle {

bool MailBodyRequestFilter::allows(const QUrl& url, QWebEngineUrlRequestInfo::ResourceType type) {
    const QString scheme = url.scheme();
    // Our own scheme counts only as the page itself, so a mail cannot pull a published document in
    // as an image or a frame.
    if (scheme == QLatin1String(MailBodySchemeHandler::kScheme))
        return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (scheme == u"data")
        return type == QWebEngineUrlRequestInfo::ResourceTypeImage;
    return type == QWebEngineUrlRequestInfo::ResourceTypeImage &&
           (scheme == u"https" || scheme == u"http");
}

void MailBodyRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (!allows(info.requestUrl(), info.resourceType()))
        info.block(true);
}

} // namespace brindle
