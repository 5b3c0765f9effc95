#pragma once

#include <QtGlobal>

namespace brindle::test {

// The process's peak resident size (VmHWM) in bytes, 0 where it cannot be read.
qint64 peakResidentBytes();
// Restarts the kernel's peak record, so that a peak belongs to the work after it.
void resetPeakResident();

} // namespace brindle::test
