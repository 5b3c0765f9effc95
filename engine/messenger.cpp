#include "messenger.h"

#include <memory>

#include <QPointer>

namespace brindle::engine {

namespace {

// Holds the sender's callback until the handler answers; answers with no bytes when
// the last copy of the reply goes away unanswered.
class PendingReply {
public:
    PendingReply(QPointer<Messenger> messenger, std::function<void(Bytes)> onReply)
        : m_messenger(std::move(messenger))
        , m_onReply(std::move(onReply)) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() { answer({}); }

    void answer(Bytes reply) {
        if (m_answered)
            return;
        m_answered = true;
        if (!m_onReply || !m_messenger)
            return;
        QMetaObject::invokeMethod(
            m_messenger.data(),
            [onReply = std::move(m_onReply), reply = std::move(reply)]() { onReply(reply); },
            Qt::QueuedConnection);
    }

private:
    QPointer<Messenger> m_messenger;
    std::function<void(Bytes)> m_onReply;
    bool m_answered = false;
};

} // namespace

Messenger::Messenger(QObject* parent)
    : QObject(parent) {}

void Messenger::send(const std::string& channel, Bytes message,
                     std::function<void(Bytes)> onReply) {
    QMetaObject::invokeMethod(
        this,
        [this, channel, message = std::move(message), onReply = std::move(onReply)]() mutable {
            deliver(channel, message, std::move(onReply));
        },
        Qt::QueuedConnection);
}

void Messenger::setMessageHandler(const std::string& channel, Handler handler) {
    if (handler)
        m_handlers[channel] = std::move(handler);
    else
        m_handlers.erase(channel);
}

bool Messenger::hasHandler(const std::string& channel) const {
    return m_handlers.contains(channel);
}

void Messenger::deliver(const std::string& channel, const Bytes& message,
                        std::function<void(Bytes)> onReply) {
    auto pending = std::make_shared<PendingReply>(QPointer<Messenger>(this), std::move(onReply));
    const auto found = m_handlers.find(channel);
    if (found == m_handlers.end())
        return; // `pending` answers "not implemented" as it goes
    // A copy, so that a handler may replace itself while it runs.
    const Handler handler = found->second;
    handler(message, [pending](Bytes reply) { pending->answer(std::move(reply)); });
}

} // namespace brindle::engine
