/*
 * Turns a text from the page into a typed message, with JSON tried first and a plain decimal
 * number second. Whatever does not fit falls through to a default message, whose kind is ignored,
 * so callers need no error path.
 */
#include "message_view/web/mail_body_message.h"

#include <cmath>

#include "base/json.h"

namespace brindle {

namespace {

MailBodyMessage heightOf(double value) {
    if (!std::isfinite(value))
        return {};
    return {MailBodyMessage::Kind::height, value, {}};
}

MailBodyMessage heightOf(const Json& value) {
    if (value.is_number())
        return heightOf(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        // A height may come as a quoted number too: "412.5" is read as 412.5.
        const double number = QString::fromStdString(value.get<std::string>()).toDouble(&ok);
        return ok ? heightOf(number) : MailBodyMessage{};
    }
    return {};
}

} // namespace

bool MailBodyMessage::isOpenable(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return true;
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

MailBodyMessage MailBodyMessage::read(const QString& text) {
    // With exceptions turned off, a text that is not JSON comes back as a discarded value.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded()) {
        bool ok = false;
        // Catches numbers that JSON does not allow, such as +320. The text nan converts as well,
        // and heightOf then drops it.
        const double number = text.trimmed().toDouble(&ok);
        return ok ? heightOf(number) : MailBodyMessage{};
    }
    if (json.is_number())
        return heightOf(json);
    if (!json.is_object())
        return {};
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string())
        return {};
    if (*type == "height") {
        const auto value = json.find("value");
        return value == json.end() ? MailBodyMessage{} : heightOf(*value);
    }
    if (*type == "link") {
        const auto address = json.find("url");
        if (address == json.end() || !address->is_string())
            return {};
        // Strict parsing leaves a malformed address invalid instead of repairing it, and
        // isOpenable turns it down.
        const QUrl url(QString::fromStdString(address->get<std::string>()), QUrl::StrictMode);
        if (!isOpenable(url))
            return {};
        return {Kind::link, 0, url};
    }
    return {};
}

} // namespace brindle
