#include "message_view/mail_css_filter.h"

#include <QRegularExpression>

#include "message_view/mail_url_policy.h"

namespace brindle {

namespace {

bool isHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// An address as it may stand between double quotes in CSS.
QString quotable(const QString& address) {
    QString text;
    for (QChar c : address) {
        if (c == u'"')
            text += QLatin1String("%22");
        else if (c == u'\\')
            text += QLatin1String("%5C");
        else if (c.unicode() >= 0x20)
            text += c;
    }
    return text;
}

} // namespace

QString MailCssFilter::normalized(const QString& css) {
    QString text;
    text.reserve(css.size());
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        if (c == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < css.size()) {
            qsizetype j = i + 1;
            QString hex;
            while (j < css.size() && hex.size() < 6 && isHex(css[j]))
                hex += css[j++];
            if (!hex.isEmpty()) {
                const uint code = hex.toUInt(nullptr, 16);
                if (j < css.size() && css[j].isSpace())
                    ++j;
                if (code > 0 && code <= 0x10FFFF)
                    text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                i = j - 1;
            } else {
                text += css[j];
                i = j;
            }
            continue;
        }
        if (!c.isSpace())
            text += c;
    }
    return text.toLower();
}

std::optional<QString> MailCssFilter::filter(const QString& css, const UrlResolver& resolve) {
    thread_local const QRegularExpression url(
        QStringLiteral("url\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^)\"'\\s]*))\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression import(QStringLiteral("@import\\b[^;]*;?"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString kept = css;
    kept.remove(import);

    QString result;
    result.reserve(kept.size());
    qsizetype position = 0;
    for (auto it = url.globalMatch(kept); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(kept).mid(position, match.capturedStart() - position);
        QString address = match.captured(1) + match.captured(2) + match.captured(3);
        if (resolve)
            address = resolve(address);
        const std::optional<QString> safe = MailUrlPolicy::safeImageSource(address);
        result +=
            safe ? QStringLiteral("url(\"%1\")").arg(quotable(*safe)) : QStringLiteral("none");
        position = match.capturedEnd();
    }
    result += QStringView(kept).mid(position);

    const QString check = normalized(result);
    for (const char* banned : {"expression(", "javascript:", "vbscript:", "behavior:",
                               "-moz-binding", "@import", "livescript:"}) {
        if (check.contains(QLatin1String(banned)))
            return std::nullopt;
    }
    // A url( that the pattern did not read (written with escapes) cannot be checked.
    if (check.count(QLatin1String("url(")) !=
        result.count(QLatin1String("url("), Qt::CaseInsensitive))
        return std::nullopt;
    return result;
}

} // namespace brindle
