/*
 * Reads and resets the process's peak memory through /proc/self, doing nothing where those files
 * cannot be opened.
 */
#include "support/memory_usage.h"

#include <QFile>

namespace brindle::test {

qint64 peakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return 0;
}

void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace brindle::test
