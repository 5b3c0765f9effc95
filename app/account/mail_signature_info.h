#pragma once

#include <optional>

#include <QString>

#include "base/json.h"

namespace brindle {

// The account's mail signature as the web API stores it. The defaults are the value
// held before the first read and after sign-out.
struct MailSignatureInfo {
    static constexpr int kMinImageWidth = 240;
    static constexpr int kMaxImageWidth = 720;
    static constexpr int kDefaultImageWidth = 420;

    bool enabled = false;
    QString html;
    std::optional<QString> imageUrl;
    int imageWidth = kDefaultImageWidth;
    QString text;

    static MailSignatureInfo fromJson(const Json& object);

    bool operator==(const MailSignatureInfo&) const = default;
};

} // namespace brindle
