#pragma once

#include <chrono>
#include <optional>

#include <QList>
#include <QString>

#include "base/json.h"

namespace brindle {

// What the scheduled-send screen edits, filled from an overview.
struct AutoSendForm {
    bool enabled = false;
    bool randomEnabled = true;
    QString sendIntervalPreset = QStringLiteral("daily");
    // The custom-interval input's text.
    QString customIntervalText = QStringLiteral("60");
    int dailySendLimit = 30;
    int sendBatchSize = 1;
    QString recipientDuplicateScope = QStringLiteral("pending");
    int logPageSize = 10;
    // Copies of the overview's elements; entries added here carry an "id".
    QList<Json> recipients;
    QList<Json> phrases;

    static AutoSendForm fromOverview(const Json& overview);
};

// The whole configuration a save sends.
struct AutoSendSettings {
    int dailySendLimit = 30;
    bool enabled = false;
    std::optional<QString> nextRunAt;
    Json phrases = Json::array();
    bool randomEnabled = true;
    QString recipientDuplicateScope;
    Json recipients = Json::array();
    int sendBatchSize = 1;
    int sendIntervalMinutes = 1440;
    QString sendIntervalPreset;

    // The service reads the keys in this order.
    Json toJson() const;
};

// The minutes a preset stands for; "custom" reads the custom input.
int intervalMinutesForPreset(const QString& preset, const QString& customText);
// Local time as 2025-03-01T09:30:00.125, with microseconds only when not zero.
QString localDateTimeText(std::chrono::system_clock::time_point at);
// The settings of the form as saved at `now`: when enabled, the next run a minute on.
AutoSendSettings buildAutoSendSettings(const AutoSendForm& form,
                                       std::chrono::system_clock::time_point now);

} // namespace brindle

namespace brindle {

// The "id" of an entry the screen adds: negative, below every id given before, so
// entries added in one go stay apart. Never sent.
qint64 nextLocalEntryId();

} // namespace brindle
