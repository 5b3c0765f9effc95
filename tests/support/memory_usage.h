#pragma once

#include <QtGlobal>

namespace brindle::test {

// AddressSanitizer's red zones and its quarantine of freed blocks swell the resident
// size, so memory bounds hold only in uninstrumented builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentSizeIsMeasured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kResidentSizeIsMeasured = false;
#else
inline constexpr bool kResidentSizeIsMeasured = true;
#endif
#else
inline constexpr bool kResidentSizeIsMeasured = true;
#endif

// The process's peak resident size (VmHWM) in bytes, 0 where it cannot be read.
qint64 peakResidentBytes();
// Restarts the kernel's peak record, so that a peak belongs to the work after it.
void resetPeakResident();

} // namespace brindle::test
