/*
 * Serialises coroutines with a busy flag and a first-in, first-out queue of suspended handles.
 * There is no lock, so one thread must make all the calls.
 */
#include "mail/net/command_queue.h"

#include <QMetaObject>

namespace mail {

bool CommandQueue::Wait::await_ready() const noexcept {
    if (m_queue->m_busy)
        return false;
    m_queue->m_busy = true;
    return true;
}

void CommandQueue::Wait::await_suspend(std::coroutine_handle<> waiting) {
    // Queued before the callback runs, so that hasWaiters() is already true inside it.
    m_queue->m_waiters.push_back(waiting);
    if (m_queue->m_onWait)
        m_queue->m_onWait();
}

void CommandQueue::release() {
    if (m_waiters.empty()) {
        m_busy = false;
        return;
    }
    // The turn passes straight to the next waiter; the queue stays busy.
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    if (m_context)
        QMetaObject::invokeMethod(
            m_context, [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace mail
