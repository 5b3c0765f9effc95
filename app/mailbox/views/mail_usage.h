#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace brindle {

// Bytes in units of 1024 with one decimal and no blank: 1023B, 1.0KB, 1024.0KB, 1.5GB.
QString formatQuotaSize(qint64 bytes);

// What the usage card shows of the mailbox's quota.
struct MailUsage {
    // Korean text; "집계 중" while the used bytes are unknown.
    QString text;
    // 0..100; none while it cannot be told.
    std::optional<int> percent;

    static MailUsage of(std::optional<qint64> usedBytes, std::optional<qint64> quotaBytes,
                        std::optional<qint64> serverPercent, bool unlimited);
};

} // namespace brindle
