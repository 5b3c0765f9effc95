/*
 * Keeps published documents in memory under a running number and answers the engine's requests
 * from there until they are withdrawn.
 */
#include "message_view/web/mail_body_scheme_handler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace brindle {

QUrl MailBodySchemeHandler::publish(const QString& document) {
    // Numbers are not reused, so an old address cannot reach a newer document. The first one has
    // the path /1, and lookups cut off the slash.
    const QString key = QString::number(++m_next);
    m_documents.insert(key, document.toUtf8());
    QUrl url;
    url.setScheme(QLatin1String(kScheme));
    url.setHost(QStringLiteral("mail"));
    url.setPath(u'/' + key);
    return url;
}

void MailBodySchemeHandler::withdraw(const QUrl& url) {
    m_documents.remove(url.path().mid(1));
}

void MailBodySchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const auto found = m_documents.constFind(job->requestUrl().path().mid(1));
    if (job->requestMethod() != "GET" || found == m_documents.cend()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the buffer, which holds its own reference to the bytes, so a withdrawal during
    // the reply does no harm.
    auto* buffer = new QBuffer(job);
    buffer->setData(*found);
    job->reply("text/html;charset=utf-8", buffer);
}

} // namespace brindle
