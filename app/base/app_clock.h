#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

namespace brindle {

class AppTimer;

// The app's one source of time: the wall clock, a monotonic clock, timers and sleeps.
// Tests switch it to manual time and advance it, so that waits of seconds or minutes
// take milliseconds; sockets and Qt's own timers keep running in real time meanwhile.
// UI thread only.
class AppClock {
public:
    static AppClock& instance();

    AppClock(const AppClock&) = delete;
    AppClock& operator=(const AppClock&) = delete;

    // Local wall-clock time.
    QDateTime now() const;
    // Time since the clock started; never goes back.
    std::chrono::milliseconds monotonic() const;

    // Runs `callback` once after `delay`, unless `context` is destroyed first.
    void singleShot(std::chrono::milliseconds delay, const QObject* context,
                    std::function<void()> callback);
    // Resumes the awaiting coroutine after `delay`.
    QCoro::Task<> sleep(std::chrono::milliseconds delay);

    bool isManual() const { return m_manual; }
    // Stops time at `wallTime` (or sets it there when already manual); running timers
    // keep the time they had left.
    void useManualTime(const QDateTime& wallTime = QDateTime::currentDateTime());
    void useRealTime();
    // Manual time only: moves time on by `step`, firing every timer that falls due in
    // the order of its deadline (ties in the order they were started), and processing
    // pending events after each, so that what one timer starts can fire in the same step.
    void advance(std::chrono::milliseconds step);

private:
    friend class AppTimer;

    AppClock();

    void track(AppTimer* timer);
    void untrack(AppTimer* timer);
    void scheduleManual(AppTimer* timer, std::chrono::milliseconds delay);
    void unscheduleManual(AppTimer* timer);
    AppTimer* nextDue(std::chrono::milliseconds until) const;

    QElapsedTimer m_realMonotonic;
    bool m_manual = false;
    bool m_advancing = false;
    std::chrono::milliseconds m_manualMonotonic{0};
    QDateTime m_manualWallAtStart;
    std::chrono::milliseconds m_manualMonotonicAtStart{0};
    std::uint64_t m_sequence = 0;
    // Every active timer, and those of them waiting on manual time.
    QList<AppTimer*> m_active;
    QList<AppTimer*> m_manualQueue;
};

// A timer on the app clock, shaped like QTimer: single-shot or repeating.
class AppTimer : public QObject {
    Q_OBJECT

public:
    explicit AppTimer(QObject* parent = nullptr);
    ~AppTimer() override;

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }

    bool isActive() const { return m_active; }
    // Time until the next timeout; zero when inactive.
    std::chrono::milliseconds remainingTime() const;

    // (Re)starts the timer with its interval.
    void start();
    void start(std::chrono::milliseconds interval);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    friend class AppClock;

    void arm(std::chrono::milliseconds delay);
    void disarm();
    void fire();

    QTimer m_real;
    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = false;
    bool m_active = false;
    std::chrono::milliseconds m_manualDeadline{0};
    std::uint64_t m_sequence = 0;
};

} // namespace brindle
