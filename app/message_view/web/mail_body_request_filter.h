#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace brindle {

// Every load of a mail body's page: its own document, and images over http or https.
// Style sheets, fonts, frames, media, pings and anything else never leave the machine.
class MailBodyRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool allows(const QUrl& url, QWebEngineUrlRequestInfo::ResourceType type);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

} // namespace brindle
