#include "autosend/model/auto_send_log.h"

#include <algorithm>

#include <QDateTime>

#include "autosend/model/auto_send_reading.h"

namespace brindle {

namespace {

const Json& field(const Json& row, const char* key) {
    static const Json none;
    if (!row.is_object())
        return none;
    const auto found = row.find(key);
    return found == row.end() ? none : *found;
}

QString statusText(const QString& status) {
    if (status == u"sent")
        return QStringLiteral("발송 완료");
    if (status == u"failed")
        return QStringLiteral("발송 실패");
    if (status == u"sending")
        return QStringLiteral("발송 중");
    return QStringLiteral("발송 대기");
}

} // namespace

QString formatLogDateTime(const Json& value) {
    const QString text =
        value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return QStringLiteral("-");
    return time.toLocalTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"));
}

AutoSendLogRowTexts AutoSendLogRowTexts::of(const Json& row) {
    const QString status = textOrDefault(field(row, "status"), QStringLiteral("pending"));
    const Json& resultMessage = field(row, "resultMessage");
    const Json& result = resultMessage.is_null() ? field(row, "errorMessage") : resultMessage;
    const QString resultFallback = status == u"sent"     ? QStringLiteral("발송 완료")
                                   : status == u"failed" ? QStringLiteral("발송 실패")
                                                         : QStringLiteral("-");
    return {.status = statusText(status),
            .recipient = textOrDefault(field(row, "recipientEmail")),
            .subject = textOrDefault(field(row, "subject")),
            .scheduledAt = formatLogDateTime(field(row, "scheduledAt")),
            .sentAt = formatLogDateTime(field(row, "sentAt")),
            .result = textOrDefault(result, resultFallback)};
}

QList<Json> deliveryLogRows(const QList<Json>& recipients, const Json* overview) {
    QList<Json> rows;
    const Json nextRunAt = overview ? field(*overview, "nextRunAt") : Json();
    for (const Json& recipient : recipients) {
        if (!isOnUnlessFalse(field(recipient, "active")))
            continue;
        Json row = Json::object();
        row["status"] = "pending";
        row["recipientEmail"] = field(recipient, "email");
        row["subject"] = "발송 대기 중";
        row["scheduledAt"] = nextRunAt;
        rows.append(std::move(row));
    }
    if (overview)
        rows.append(readMapList(field(*overview, "deliveryLogs")));
    return rows;
}

AutoSendLogPage pageOfDeliveryLog(const QList<Json>& rows, const QString& search, int page,
                                  int pageSize) {
    const QString needle = search.trimmed().toLower();
    // Positions only: the rows themselves are copied for the shown page alone.
    QList<qsizetype> matching;
    matching.reserve(rows.size());
    const auto holds = [&needle](const Json& value) {
        const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                               : textOrDefault(value);
        return text.contains(needle, Qt::CaseInsensitive);
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (needle.isEmpty() || holds(field(rows[i], "recipientEmail")) ||
            holds(field(rows[i], "subject")))
            matching.append(i);
    }
    const int size = std::max(pageSize, 1);
    AutoSendLogPage result;
    const qsizetype pages = (matching.size() + size - 1) / size;
    result.pageCount = static_cast<int>(std::clamp<qsizetype>(pages, 1, 999999));
    result.page = std::clamp(page, 1, result.pageCount);
    const qsizetype first = static_cast<qsizetype>(result.page - 1) * size;
    for (qsizetype i = first; i < std::min<qsizetype>(first + size, matching.size()); ++i)
        result.rows.append(rows[matching[i]]);
    result.emptyText = rows.isEmpty() ? QStringLiteral("아직 발송 로그가 없습니다.")
                                      : QStringLiteral("검색 결과가 없습니다.");
    return result;
}

} // namespace brindle
