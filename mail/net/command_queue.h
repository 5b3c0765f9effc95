#pragma once

#include <coroutine>
#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>

namespace mail {

// Runs the commands of one connection one after another: each awaits its turn, in
// the order they asked. The turn passes on when the Turn object goes away.
class CommandQueue {
public:
    class Turn {
    public:
        explicit Turn(CommandQueue* queue)
            : m_queue(queue) {}
        Turn(Turn&& other) noexcept
            : m_queue(std::exchange(other.m_queue, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue)
                m_queue->release();
        }

    private:
        CommandQueue* m_queue;
    };

    class Wait {
    public:
        explicit Wait(CommandQueue* queue)
            : m_queue(queue) {}
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting);
        Turn await_resume() const noexcept { return Turn(m_queue); }

    private:
        CommandQueue* m_queue;
    };

    // Waiters are resumed through `context`'s event loop, never inside release().
    explicit CommandQueue(QObject* context)
        : m_context(context) {}

    Wait acquire() { return Wait(this); }
    bool hasWaiters() const { return !m_waiters.empty(); }
    // Called when a command starts waiting behind a busy one (the IDLE that holds the
    // connection ends early then).
    void setOnWait(std::function<void()> onWait) { m_onWait = std::move(onWait); }

private:
    void release();

    QPointer<QObject> m_context;
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiters;
    std::function<void()> m_onWait;
};

} // namespace mail
