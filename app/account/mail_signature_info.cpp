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
    info.imageWidth = static_cast<int>(
        std::clamp<qint64>(readLenientInt(jsonMember(object, "imageWidth"), kDefaultImageWidth),
                           kMinImageWidth, kMaxImageWidth));
    const auto imageUrl = trimmedText(jsonMember(object, "imageUrl"));
    if (imageUrl && !imageUrl->isEmpty())
        info.imageUrl = imageUrl;
    info.enabled = jsonMember(object, "enabled") == Json(true);
    info.html = trimmedText(jsonMember(object, "html")).value_or(QString());
    info.text = trimmedText(jsonMember(object, "text")).value_or(QString());
    return info;
}

} // namespace brindle
