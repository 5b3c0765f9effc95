/*
 * Turns the signature JSON into a MailSignatureInfo and renders that as an HTML block. Parsing
 * replaces unusable fields with defaults instead of failing. Rendering builds on this: the width
 * is already in range, and a parsed image URL is never empty.
 */
#include "account/mail_signature_info.h"

#include <algorithm>

#include "api/lenient_json.h"

namespace brindle {

namespace {

std::optional<QString> trimmedText(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>()).trimmed();
}

} // namespace

MailSignatureInfo MailSignatureInfo::fromJson(const Json& object) {
    MailSignatureInfo info;
    // Clamped as a 64-bit value before the cast, so a huge number cannot wrap around in int. For
    // example, 100 becomes 240 and 1000 becomes 720.
    info.imageWidth = static_cast<int>(
        std::clamp<qint64>(readLenientInt(jsonMember(object, "imageWidth"), kDefaultImageWidth),
                           kMinImageWidth, kMaxImageWidth));
    const auto imageUrl = trimmedText(jsonMember(object, "imageUrl"));
    // Blank text leaves the URL unset, so toHtmlBlock needs to test only whether it is present.
    if (imageUrl && !imageUrl->isEmpty())
        info.imageUrl = imageUrl;
    info.enabled = jsonMember(object, "enabled") == Json(true);
    info.html = trimmedText(jsonMember(object, "html")).value_or(QString());
    info.text = trimmedText(jsonMember(object, "text")).value_or(QString());
    return info;
}

QString MailSignatureInfo::toHtmlBlock() const {
    // The plain text does not count here: an enabled signature with text alone gives an empty
    // block.
    if (!enabled || (html.isEmpty() && !imageUrl))
        return {};
    QString block =
        QStringLiteral("<div data-brindle-signature=\"true\" style=\"margin-top:18px\">");
    block += html;
    if (imageUrl) {
        const QString width = QString::number(imageWidth);
        // The 12px gap separates the image from the html above it; with no html the gap is 0.
        block += QStringLiteral("<div style=\"margin-top:") +
                 (html.isEmpty() ? QStringLiteral("0") : QStringLiteral("12px")) +
                 QStringLiteral("\"><img src=\"") + escapeHtmlText(*imageUrl) +
                 QStringLiteral("\" alt=\"메일 서명\" width=\"") + width +
                 QStringLiteral("\" style=\"display:block;width:") + width +
                 QStringLiteral("px;max-width:100%;height:auto;border:0\" /></div>");
    }
    block += QStringLiteral("</div>");
    return block;
}

QString escapeHtmlText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the input, with the output never read again, so the ampersand of an entity
    // just written is not escaped a second time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\'':
            escaped += QStringLiteral("&#39;");
            break;
        case u'/':
            escaped += QStringLiteral("&#47;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace brindle
