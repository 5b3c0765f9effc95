#pragma once

#include <chrono>

#include <QDateTime>

#include "base/app_clock.h"

namespace brindle::test {

// Puts the app clock in manual time for the life of the scope.
class ManualClock {
public:
    explicit ManualClock(const QDateTime& wallTime = QDateTime::currentDateTime()) {
        AppClock::instance().useManualTime(wallTime);
    }
    ~ManualClock() { AppClock::instance().useRealTime(); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(std::chrono::milliseconds step) { AppClock::instance().advance(step); }
};

} // namespace brindle::test
