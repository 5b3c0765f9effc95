#include <chrono>
#include <memory>
#include <vector>

#include <QMetaObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "base/app_clock.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace brindle;

using namespace std::chrono_literals;
using brindle::test::ManualClock;

namespace {

struct Firing {
    QString name;
    std::chrono::milliseconds at;
    bool operator==(const Firing&) const = default;
};

std::chrono::milliseconds sinceStart(std::chrono::milliseconds start) {
    return AppClock::instance().monotonic() - start;
}

} // namespace

TEST(AppClock, ManualStepFiresDueTimersInDeadlineOrderThenStartOrder) {
    ManualClock clock;
    const auto start = AppClock::instance().monotonic();
    std::vector<Firing> fired;
    auto record = [&](const QString& name) {
        return [&fired, name, start] { fired.push_back({name, sinceStart(start)}); };
    };

    AppTimer status;
    status.setInterval(60s);
    QObject::connect(&status, &AppTimer::timeout, record("status"));
    status.start();
    AppTimer late;
    late.setSingleShot(true);
    QObject::connect(&late, &AppTimer::timeout, record("late"));
    late.start(120s);
    AppTimer tie;
    tie.setSingleShot(true);
    QObject::connect(&tie, &AppTimer::timeout, record("tie"));
    tie.start(120s);
    AppTimer stopped;
    stopped.setSingleShot(true);
    QObject::connect(&stopped, &AppTimer::timeout, record("stopped"));
    stopped.start(30s);
    stopped.stop();
    {
        AppTimer destroyed;
        QObject::connect(&destroyed, &AppTimer::timeout, record("destroyed"));
        destroyed.start(10s);
    }
    auto context = std::make_unique<QObject>();
    AppClock::instance().singleShot(5s, context.get(), record("context gone"));
    context.reset();
    AppClock::instance().singleShot(400ms, nullptr, record("poll"));

    clock.advance(59'999ms);
    EXPECT_EQ(fired, (std::vector<Firing>{{"poll", 400ms}}));
    EXPECT_EQ(status.remainingTime(), 1ms);

    clock.advance(125s - 59'999ms);
    EXPECT_EQ(
        fired,
        (std::vector<Firing>{
            {"poll", 400ms}, {"status", 60s}, {"late", 120s}, {"tie", 120s}, {"status", 120s}}));
    EXPECT_EQ(sinceStart(start), 125s);
    EXPECT_TRUE(status.isActive());
    EXPECT_FALSE(late.isActive());
    EXPECT_EQ(status.remainingTime(), 55s);
}

TEST(AppClock, ManualWallTimeMovesWithTheMonotonicClock) {
    const QDateTime midnight(QDate(2025, 3, 1), QTime(23, 59), QTimeZone::systemTimeZone());
    ManualClock clock(midnight);
    EXPECT_EQ(AppClock::instance().now(), midnight);
    const auto before = AppClock::instance().monotonic();
    clock.advance(2min);
    EXPECT_EQ(AppClock::instance().now(), midnight.addSecs(120));
    EXPECT_EQ(AppClock::instance().monotonic() - before, 2min);

    // Setting the wall time again moves neither the monotonic clock nor the timers.
    AppTimer timer;
    timer.setSingleShot(true);
    timer.start(1s);
    AppClock::instance().useManualTime(midnight.addDays(7));
    EXPECT_EQ(AppClock::instance().now(), midnight.addDays(7));
    EXPECT_EQ(AppClock::instance().monotonic() - before, 2min);
    EXPECT_EQ(timer.remainingTime(), 1s);
}

TEST(AppClock, WhatATimerStartsFiresInTheSameStepAfterEventsAreProcessed) {
    ManualClock clock;
    const auto start = AppClock::instance().monotonic();
    bool posted = false;
    std::vector<Firing> fired;
    AppTimer retry;
    retry.setSingleShot(true);
    int attempts = 0;
    QObject::connect(&retry, &AppTimer::timeout, [&] {
        fired.push_back({QStringLiteral("retry"), sinceStart(start)});
        QMetaObject::invokeMethod(
            &retry, [&] { posted = true; }, Qt::QueuedConnection);
        if (++attempts < 3)
            retry.start(300ms);
    });
    AppTimer check;
    check.setSingleShot(true);
    bool postedSeenByCheck = false;
    QObject::connect(&check, &AppTimer::timeout, [&] { postedSeenByCheck = posted; });
    retry.start(300ms);
    check.start(301ms);

    clock.advance(1s);
    EXPECT_EQ(fired, (std::vector<Firing>{{"retry", 300ms}, {"retry", 600ms}, {"retry", 900ms}}));
    EXPECT_TRUE(postedSeenByCheck);
}

TEST(AppClock, SleepsResumeWhenManualTimeReachesThem) {
    ManualClock clock;
    const auto start = AppClock::instance().monotonic();
    std::vector<std::chrono::milliseconds> resumed;
    auto waits = [&]() -> QCoro::Task<> {
        co_await AppClock::instance().sleep(350ms);
        resumed.push_back(sinceStart(start));
        co_await AppClock::instance().sleep(650ms);
        resumed.push_back(sinceStart(start));
    };
    auto task = waits();
    clock.advance(349ms);
    EXPECT_TRUE(resumed.empty());
    clock.advance(2s);
    EXPECT_EQ(resumed, (std::vector<std::chrono::milliseconds>{350ms, 1000ms}));
    brindle::test::runTask(std::move(task), 1s);
}

TEST(AppClock, SwitchingModesKeepsTheTimeLeft) {
    AppTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &AppTimer::timeout, [&] { ++fired; });
    timer.start(10s);
    {
        ManualClock clock;
        EXPECT_GT(timer.remainingTime(), 9s);
        clock.advance(timer.remainingTime() - 1ms);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(timer.remainingTime(), 1ms);
        // Back in real time with 1 ms left.
    }
    EXPECT_TRUE(brindle::test::waitUntil([&] { return fired == 1; }, 2s));
    EXPECT_FALSE(timer.isActive());
}

TEST(AppClock, RealTimeTimersFire) {
    ASSERT_FALSE(AppClock::instance().isManual());
    bool fired = false;
    QObject context;
    AppClock::instance().singleShot(20ms, &context, [&] { fired = true; });
    EXPECT_TRUE(brindle::test::waitUntil([&] { return fired; }, 2s));
    auto task = AppClock::instance().sleep(10ms);
    brindle::test::runTask(std::move(task), 2s);
}
