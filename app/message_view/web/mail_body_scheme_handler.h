#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace brindle {

// Serves the documents of the shown mail bodies to their pages under our own scheme:
// no size limit on a document, and an address that nothing else can load.
class MailBodySchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static constexpr auto kScheme = "brindle-body";

    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // The address that serves `document` until it is withdrawn.
    QUrl publish(const QString& document);
    void withdraw(const QUrl& url);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QHash<QString, QByteArray> m_documents;
    quint64 m_next = 0;
};

} // namespace brindle
