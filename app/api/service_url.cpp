#include "api/service_url.h"

namespace brindle {

namespace {

int portOf(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

QUrl resolveServiceUrl(const QString& text, const QString& baseUrl) {
    const QUrl parsed(text);
    const QString scheme = parsed.scheme();
    if (parsed.isValid() && !parsed.host().isEmpty() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http")))
        return parsed;
    return joinServicePath(text, baseUrl);
}

QUrl joinServicePath(const QString& path, const QString& baseUrl) {
    return QUrl(baseUrl + (path.startsWith(u'/') ? path : u'/' + path));
}

HttpHeaders bearerHeader(const QString& token) {
    return {{"Authorization", "Bearer " + token.toUtf8()}};
}

bool isSameOrigin(const QUrl& first, const QUrl& second) {
    return first.scheme() == second.scheme() && first.host() == second.host() &&
           portOf(first) == portOf(second);
}

bool isServiceOrigin(const QUrl& url, const QString& baseUrl) {
    return url.scheme() == QLatin1String("https") && isSameOrigin(url, QUrl(baseUrl));
}

HttpHeaders bearerHeaderFor(const QUrl& url, const QString& token, const QString& baseUrl) {
    return isServiceOrigin(url, baseUrl) ? bearerHeader(token) : HttpHeaders{};
}

QString encodePathSegment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString withQuery(const QString& path, const QList<std::pair<QString, QString>>& query) {
    QString result = path;
    QChar separator = path.contains(u'?') ? u'&' : u'?';
    for (const auto& [name, value] : query) {
        result += separator + encodePathSegment(name) + u'=' + encodePathSegment(value);
        separator = u'&';
    }
    return result;
}

} // namespace brindle
