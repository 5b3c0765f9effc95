#include "autosend/model/auto_send_settings.h"

#include <ctime>

#include "autosend/model/auto_send_reading.h"

namespace brindle {

namespace {

constexpr int kMaxIntervalMinutes = 43200;

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

AutoSendForm AutoSendForm::fromOverview(const Json& overview) {
    const auto member = [&overview](const char* key) -> const Json& {
        static const Json none;
        if (!overview.is_object())
            return none;
        const auto found = overview.find(key);
        return found == overview.end() ? none : *found;
    };
    AutoSendForm form;
    const Json& enabled = member("enabled");
    form.enabled = enabled.is_boolean() && enabled.get<bool>();
    form.randomEnabled = isOnUnlessFalse(member("randomEnabled"));
    form.sendIntervalPreset = textOrDefault(member("sendIntervalPreset"), QStringLiteral("daily"));
    form.recipientDuplicateScope =
        textOrDefault(member("recipientDuplicateScope"), QStringLiteral("pending"));
    form.dailySendLimit = parseClampedInt(member("dailySendLimit"), 1, 30, 30);
    form.sendBatchSize = parseClampedInt(member("sendBatchSize"), 1, 30, 1);
    form.logPageSize = readLogPageSize(member("logPageSize"));
    form.customIntervalText =
        QString::number(parseClampedInt(member("sendIntervalMinutes"), 1, kMaxIntervalMinutes, 60));
    form.recipients = readMapList(member("recipients"));
    form.phrases = readMapList(member("phrases"));
    return form;
}

Json AutoSendSettings::toJson() const {
    Json json = Json::object();
    json["dailySendLimit"] = dailySendLimit;
    json["enabled"] = enabled;
    json["nextRunAt"] = nextRunAt ? Json(utf8(*nextRunAt)) : Json();
    json["phrases"] = phrases;
    json["randomEnabled"] = randomEnabled;
    json["recipientDuplicateScope"] = utf8(recipientDuplicateScope);
    json["recipients"] = recipients;
    json["sendBatchSize"] = sendBatchSize;
    json["sendIntervalMinutes"] = sendIntervalMinutes;
    json["sendIntervalPreset"] = utf8(sendIntervalPreset);
    return json;
}

int intervalMinutesForPreset(const QString& preset, const QString& customText) {
    if (preset == u"weekly")
        return 10080;
    if (preset == u"monthly")
        return kMaxIntervalMinutes;
    if (preset == u"custom")
        return parseClampedInt(Json(utf8(customText)), 1, kMaxIntervalMinutes, 60);
    return 1440;
}

QString localDateTimeText(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    const auto micros = floor<microseconds>(at);
    const auto wholeSeconds = floor<seconds>(micros);
    const auto fraction = (micros - wholeSeconds).count();
    const std::time_t time = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(fraction / 1000));
    QString result = QString::fromLatin1(text);
    if (fraction % 1000 != 0)
        result += QStringLiteral("%1").arg(fraction % 1000, 3, 10, QLatin1Char('0'));
    return result;
}

AutoSendSettings buildAutoSendSettings(const AutoSendForm& form,
                                       std::chrono::system_clock::time_point now) {
    AutoSendSettings settings;
    settings.dailySendLimit = std::clamp(form.dailySendLimit, 1, 30);
    settings.enabled = form.enabled;
    if (form.enabled)
        settings.nextRunAt = localDateTimeText(now + std::chrono::seconds(60));
    for (const Json& phrase : form.phrases) {
        Json sent = Json::object();
        sent["active"] = isOnUnlessFalse(phrase.value("active", Json()));
        sent["selected"] = isOnUnlessFalse(phrase.value("selected", Json()));
        sent["subjectText"] = utf8(textOrDefault(phrase.value("subjectText", Json())));
        sent["bodyText"] = utf8(textOrDefault(phrase.value("bodyText", Json())));
        settings.phrases.push_back(std::move(sent));
    }
    settings.randomEnabled = form.randomEnabled;
    settings.recipientDuplicateScope = form.recipientDuplicateScope;
    for (const Json& recipient : form.recipients) {
        Json sent = Json::object();
        sent["active"] = isOnUnlessFalse(recipient.value("active", Json()));
        sent["displayName"] = utf8(textOrDefault(recipient.value("displayName", Json())));
        sent["email"] = utf8(textOrDefault(recipient.value("email", Json())));
        settings.recipients.push_back(std::move(sent));
    }
    settings.sendBatchSize = std::clamp(form.sendBatchSize, 1, 30);
    settings.sendIntervalMinutes =
        intervalMinutesForPreset(form.sendIntervalPreset, form.customIntervalText);
    settings.sendIntervalPreset = form.sendIntervalPreset;
    return settings;
}

} // namespace brindle

namespace brindle {

qint64 nextLocalEntryId() {
    static qint64 last = 0;
    const qint64 nowMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    last = std::min(-nowMicros, last - 1);
    return last;
}

} // namespace brindle
