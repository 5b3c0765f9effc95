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
    QList<Json> matching;
    if (needle.isEmpty()) {
        matching = rows;
    } else {
        for (const Json& row : rows) {
            if (textOrDefault(field(row, "recipientEmail")).toLower().contains(needle) ||
                textOrDefault(field(row, "subject")).toLower().contains(needle))
                matching.append(row);
        }
    }
    const int size = std::max(pageSize, 1);
    AutoSendLogPage result;
    const qsizetype pages = (matching.size() + size - 1) / size;
    result.pageCount = static_cast<int>(std::clamp<qsizetype>(pages, 1, 999999));
    result.page = std::clamp(page, 1, result.pageCount);
    result.rows = matching.mid(static_cast<qsizetype>(result.page - 1) * size, size);
    result.emptyText = rows.isEmpty() ? QStringLiteral("아직 발송 로그가 없습니다.")
                                      : QStringLiteral("검색 결과가 없습니다.");
    return result;
}

} // namespace brindle
