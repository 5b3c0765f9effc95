#include "message_view/mail_url_policy.h"

#include <QStringList>

namespace brindle {

namespace {

QString compact(const QString& url) {
    QString text;
    text.reserve(url.size());
    for (QChar c : url.trimmed()) {
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            text += c;
    }
    return text;
}

} // namespace

QString MailUrlPolicy::scheme(const QString& url) {
    const QString text = compact(url);
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(i > 0 && other))
            return {}; // a colon later in a path: relative
    }
    return text.left(colon).toLower();
}

QString MailUrlPolicy::safeLink(const QString& url) {
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("tel"),
                                        QStringLiteral("ftp")};
    const QString own = scheme(url);
    if (own.isEmpty() && !compact(url).startsWith(u':'))
        return url;
    return allowed.contains(own) ? url : QStringLiteral("#");
}

std::optional<QString> MailUrlPolicy::safeImageSource(const QString& url) {
    const QString own = scheme(url);
    if (own.isEmpty())
        return compact(url).startsWith(u':') ? std::nullopt : std::optional<QString>(url);
    if (own == u"http" || own == u"https" || own == u"cid")
        return url;
    if (own == u"data" &&
        compact(url).mid(5).startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        return url;
    return std::nullopt;
}

QString MailUrlPolicy::rewriteImageSource(const QString& url, const QString& webMailOrigin) {
    const qsizetype wrapped = url.indexOf(QLatin1String("#https://"));
    if (wrapped >= 0)
        return url.mid(wrapped + 1);
    if (url.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + url;
    if (url.startsWith(u'/'))
        return webMailOrigin + url;
    return url;
}

} // namespace brindle
