#include "base/app_clock.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace brindle {

using std::chrono::milliseconds;

namespace {

// A repeating timer of 0 ms would make a manual step endless.
milliseconds manualPeriod(milliseconds interval) {
    return std::max(interval, milliseconds(1));
}

} // namespace

AppClock& AppClock::instance() {
    static AppClock clock;
    return clock;
}

AppClock::AppClock() {
    m_realMonotonic.start();
}

QDateTime AppClock::now() const {
    if (!m_manual)
        return QDateTime::currentDateTime();
    return m_manualWallAtStart.addMSecs((m_manualMonotonic - m_manualMonotonicAtStart).count());
}

milliseconds AppClock::monotonic() const {
    return m_manual ? m_manualMonotonic : milliseconds(m_realMonotonic.elapsed());
}

void AppClock::singleShot(milliseconds delay, const QObject* context,
                          std::function<void()> callback) {
    // Owned by the application, so that one still waiting at exit is freed with it.
    auto* timer = new AppTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    const QObject* receiver = context ? context : timer;
    QObject::connect(timer, &AppTimer::timeout, receiver, std::move(callback));
    QObject::connect(timer, &AppTimer::timeout, timer, &QObject::deleteLater);
    if (context)
        QObject::connect(context, &QObject::destroyed, timer, [timer] {
            timer->stop();
            timer->deleteLater();
        });
    timer->start(delay);
}

QCoro::Task<> AppClock::sleep(milliseconds delay) {
    AppTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await qCoro(&timer, &AppTimer::timeout);
}

void AppClock::useManualTime(const QDateTime& wallTime) {
    if (m_manual) {
        m_manualWallAtStart = wallTime;
        m_manualMonotonicAtStart = m_manualMonotonic;
        return;
    }
    const milliseconds start(m_realMonotonic.elapsed());
    // Each running timer moves over with the time it had left.
    QList<std::pair<AppTimer*, milliseconds>> running;
    for (AppTimer* timer : std::as_const(m_active))
        running.append({timer, timer->remainingTime()});
    m_manual = true;
    m_manualMonotonic = start;
    m_manualMonotonicAtStart = start;
    m_manualWallAtStart = wallTime;
    for (const auto& [timer, remaining] : running) {
        timer->m_real.stop();
        scheduleManual(timer, remaining);
    }
}

void AppClock::useRealTime() {
    if (!m_manual)
        return;
    QList<std::pair<AppTimer*, milliseconds>> running;
    for (AppTimer* timer : std::as_const(m_active))
        running.append({timer, timer->remainingTime()});
    m_manualQueue.clear();
    m_manual = false;
    for (const auto& [timer, remaining] : running)
        timer->m_real.start(remaining);
}

void AppClock::advance(milliseconds step) {
    Q_ASSERT_X(m_manual, "AppClock::advance", "time only advances by hand in manual mode");
    Q_ASSERT_X(!m_advancing, "AppClock::advance", "a timer may not advance the clock");
    if (!m_manual || m_advancing)
        return;
    m_advancing = true;
    const milliseconds target = m_manualMonotonic + std::max(step, milliseconds(0));
    while (AppTimer* due = nextDue(target)) {
        m_manualMonotonic = std::max(m_manualMonotonic, due->m_manualDeadline);
        due->fire();
        QCoreApplication::processEvents();
        // A timer may have switched the clock back to real time.
        if (!m_manual)
            break;
    }
    if (m_manual)
        m_manualMonotonic = target;
    QCoreApplication::processEvents();
    m_advancing = false;
}

void AppClock::track(AppTimer* timer) {
    if (!m_active.contains(timer))
        m_active.append(timer);
}

void AppClock::untrack(AppTimer* timer) {
    m_active.removeOne(timer);
    unscheduleManual(timer);
}

void AppClock::scheduleManual(AppTimer* timer, milliseconds delay) {
    unscheduleManual(timer);
    timer->m_manualDeadline = m_manualMonotonic + std::max(delay, milliseconds(0));
    timer->m_sequence = ++m_sequence;
    m_manualQueue.append(timer);
}

void AppClock::unscheduleManual(AppTimer* timer) {
    m_manualQueue.removeOne(timer);
}

AppTimer* AppClock::nextDue(milliseconds until) const {
    AppTimer* next = nullptr;
    for (AppTimer* timer : m_manualQueue) {
        if (timer->m_manualDeadline > until)
            continue;
        if (!next || timer->m_manualDeadline < next->m_manualDeadline ||
            (timer->m_manualDeadline == next->m_manualDeadline &&
             timer->m_sequence < next->m_sequence))
            next = timer;
    }
    return next;
}

AppTimer::AppTimer(QObject* parent)
    : QObject(parent) {
    m_real.setSingleShot(true);
    m_real.setTimerType(Qt::PreciseTimer);
    connect(&m_real, &QTimer::timeout, this, &AppTimer::fire);
}

AppTimer::~AppTimer() {
    AppClock::instance().untrack(this);
}

milliseconds AppTimer::remainingTime() const {
    if (!m_active)
        return milliseconds(0);
    const AppClock& clock = AppClock::instance();
    if (clock.isManual())
        return std::max(m_manualDeadline - clock.m_manualMonotonic, milliseconds(0));
    return std::max(std::chrono::duration_cast<milliseconds>(m_real.remainingTimeAsDuration()),
                    milliseconds(0));
}

void AppTimer::start() {
    arm(m_interval);
}

void AppTimer::start(milliseconds interval) {
    m_interval = interval;
    arm(interval);
}

void AppTimer::stop() {
    disarm();
}

void AppTimer::arm(milliseconds delay) {
    AppClock& clock = AppClock::instance();
    m_active = true;
    clock.track(this);
    if (clock.isManual()) {
        m_real.stop();
        clock.scheduleManual(this, delay);
    } else {
        m_real.start(std::max(delay, milliseconds(0)));
    }
}

void AppTimer::disarm() {
    m_active = false;
    m_real.stop();
    AppClock::instance().untrack(this);
}

void AppTimer::fire() {
    AppClock& clock = AppClock::instance();
    // Re-armed before the signal, since a receiver may stop or delete the timer.
    if (m_singleShot)
        disarm();
    else
        arm(clock.isManual() ? manualPeriod(m_interval) : m_interval);
    Q_EMIT timeout();
}

} // namespace brindle
