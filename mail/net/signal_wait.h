#pragma once

#include <chrono>
#include <coroutine>
#include <memory>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace mail {

// co_await SignalWait(sender, &Sender::signal, timeout): true when the signal came,
// false when the time ran out (a negative timeout waits forever). The resume is
// queued and happens once, however often the signal fires before it runs. (QCoro
// 0.8's signal awaiter resumes once per emission and can touch a finished frame.)
template <typename Sender, typename Signal>
class SignalWait {
public:
    SignalWait(Sender* sender, Signal signal, std::chrono::milliseconds timeout)
        : m_sender(sender)
        , m_signal(signal)
        , m_timeout(timeout)
        , m_state(std::make_shared<State>()) {}
    SignalWait(SignalWait&&) noexcept = default;
    SignalWait& operator=(SignalWait&&) noexcept = default;
    ~SignalWait() {
        if (!m_state)
            return;
        QObject::disconnect(m_state->connection);
        QObject::disconnect(m_state->timerConnection);
    }

    bool await_ready() const noexcept { return m_sender.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        m_state->waiting = waiting;
        std::shared_ptr<State> state = m_state;
        QObject* context = m_sender.data();
        m_state->connection = QObject::connect(m_sender.data(), m_signal, context,
                                               [state, context] { finish(state, context, true); });
        if (m_timeout.count() >= 0) {
            m_state->timer = std::make_unique<QTimer>();
            m_state->timer->setSingleShot(true);
            m_state->timerConnection =
                QObject::connect(m_state->timer.get(), &QTimer::timeout, context,
                                 [state, context] { finish(state, context, false); });
            m_state->timer->start(m_timeout);
        }
    }

    bool await_resume() const noexcept { return m_state->fired; }

private:
    struct State {
        std::coroutine_handle<> waiting;
        QMetaObject::Connection connection;
        QMetaObject::Connection timerConnection;
        std::unique_ptr<QTimer> timer;
        bool done = false;
        bool fired = false;
    };

    static void finish(const std::shared_ptr<State>& state, QObject* context, bool fired) {
        if (state->done)
            return;
        state->done = true;
        state->fired = fired;
        QObject::disconnect(state->connection);
        QObject::disconnect(state->timerConnection);
        QMetaObject::invokeMethod(
            context, [state] { state->waiting.resume(); }, Qt::QueuedConnection);
    }

    QPointer<Sender> m_sender;
    Signal m_signal;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<State> m_state;
};

} // namespace mail
