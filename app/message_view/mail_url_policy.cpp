/*
 * Reads addresses much as a browser does before judging them, so that stray blanks, control
 * characters or backslashes do not change the verdict. The scheme is taken from a compacted copy.
 * The link check gives back the address as it came or "#", while the image check gives the
 * normalised form or nothing. Rewriting image addresses is a separate step that checks no scheme.
 */
#include "message_view/mail_url_policy.h"

#include <algorithm>

#include <QStringList>

namespace brindle {

namespace {

QString compact(const QString& url) {
    QString text;
    text.reserve(url.size());
    for (QChar c : url.trimmed()) {
        // Drops these characters inside the address too, so "java", a tab and "script:x" are read
        // as the scheme "javascript".
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            text += c;
    }
    return text;
}

// Surrounding blanks and control characters go, and tabs and line breaks anywhere.
QString withoutBlanks(const QString& url) {
    qsizetype first = 0;
    qsizetype last = url.size();
    while (first < last && url[first].unicode() <= 0x20)
        ++first;
    while (last > first && url[last - 1].unicode() <= 0x20)
        --last;
    const auto isBreak = [](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; };
    // With nothing to remove, the string is returned as it is, without building a new one.
    if (first == 0 && last == url.size() && std::none_of(url.begin(), url.end(), isBreak))
        return url;
    QString text;
    text.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        if (!isBreak(url[i]))
            text += url[i];
    }
    return text;
}

bool isSpecialOrRelative(const QString& scheme) {
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"ftp" ||
           scheme == u"ws" || scheme == u"wss" || scheme == u"file";
}

} // namespace

QString MailUrlPolicy::browserForm(const QString& url) {
    QString text = withoutBlanks(url);
    if (!isSpecialOrRelative(scheme(text)))
        return text;
    for (QChar& c : text) {
        if (c == u'?' || c == u'#')
            break;
        if (c == u'\\')
            c = u'/';
    }
    return text;
}

QString MailUrlPolicy::scheme(const QString& url) {
    const QString text = compact(url);
    const qsizetype colon = text.indexOf(u':');
    // No colon and a leading colon both give an empty scheme, so callers that must tell them apart
    // look for the leading colon themselves.
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // Digits and signs may not come first. "a/b:c" fails at the slash and "1a:b" at the digit,
        // so both count as relative.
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
    // An address such as ":x" has no scheme but is not taken as relative either; it ends up as
    // "#".
    if (own.isEmpty() && !compact(url).startsWith(u':'))
        return url;
    return allowed.contains(own) ? url : QStringLiteral("#");
}

std::optional<QString> MailUrlPolicy::safeImageSource(const QString& url) {
    const QString form = browserForm(url);
    const QString own = scheme(form);
    if (own.isEmpty()) {
        // A UNC path: a share on another host, wherever the view's base points.
        if (withoutBlanks(url).startsWith(QLatin1String("\\\\")) || form.startsWith(u':'))
            return std::nullopt;
        return form;
    }
    if (own == u"http" || own == u"https" || own == u"cid")
        return form;
    if (own == u"data" &&
        compact(form).mid(5).startsWith(QLatin1String("image/"), Qt::CaseInsensitive))
        return form;
    return std::nullopt;
}

QString MailUrlPolicy::rewriteImageSource(const QString& url, const QString& webMailOrigin) {
    const qsizetype wrapped = url.indexOf(QLatin1String("#https://"));
    if (wrapped >= 0)
        return url.mid(wrapped + 1);
    // Must precede the single-slash test, which would otherwise put the origin in front of
    // "//host/x".
    if (url.startsWith(QLatin1String("//")))
        return QStringLiteral("https:") + url;
    if (url.startsWith(u'/'))
        return webMailOrigin + url;
    return url;
}

} // namespace brindle
