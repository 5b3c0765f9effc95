#pragma once

#include <QList>
#include <QString>

#include "base/json.h"

namespace brindle {

// A log time as local "2025.03.01 09:30"; "-" when the value is no ISO 8601 date-time.
// A time without zone is taken as local.
QString formatLogDateTime(const Json& value);

// What one row of the delivery log shows, column by column, untranslated.
struct AutoSendLogRowTexts {
    QString status;
    QString recipient;
    QString subject;
    QString scheduledAt;
    QString sentAt;
    QString result;

    static AutoSendLogRowTexts of(const Json& row);
    bool operator==(const AutoSendLogRowTexts&) const = default;
};

// The waiting rows of the form's active recipients, then the overview's records.
QList<Json> deliveryLogRows(const QList<Json>& recipients, const Json* overview);

// One page of the rows that match a search.
struct AutoSendLogPage {
    QList<Json> rows;
    int page = 1;
    int pageCount = 1;
    // Shown when the page has no rows.
    QString emptyText;
};

// The rows whose recipient or subject holds `search` (trimmed, case ignored), cut into
// pages of `pageSize`; `page` is clamped to the pages there are.
AutoSendLogPage pageOfDeliveryLog(const QList<Json>& rows, const QString& search, int page,
                                  int pageSize);

} // namespace brindle
