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

    // The block the compose body starts with: the html, then the image under it; empty
    // when disabled or when there is neither.
    QString toHtmlBlock() const;

    bool operator==(const MailSignatureInfo&) const = default;
};

// Text made safe inside HTML content and quoted attributes: & < > " ' / escaped.
QString escapeHtmlText(const QString& text);

} // namespace brindle
