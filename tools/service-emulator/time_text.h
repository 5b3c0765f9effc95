#pragma once

#include <chrono>
#include <string>

namespace emulator {

using Clock = std::chrono::system_clock;

// ISO 8601 in UTC with milliseconds: 2025-03-01T00:30:00.125Z.
std::string isoUtc(Clock::time_point time);
// An ISO 8601 date and time, with or without fraction and zone.
bool isDateTimeText(const std::string& text);
// Whole seconds from now until the time, rounded up; 0 once it has passed.
long long secondsUntil(Clock::time_point time, Clock::time_point now);

} // namespace emulator
