#pragma once

#include <functional>
#include <map>
#include <string>

#include <QObject>

#include "codec_value.h"

namespace brindle::engine {

// Carries encoded messages between the program and the app library over named
// channels. Every message and every reply is delivered later on the event loop, never
// inside the sender's call, so neither side is re-entered.
class Messenger : public QObject {
    Q_OBJECT

public:
    // Answers one message; callable once. A reply that is dropped unanswered answers
    // with no bytes, which the codec reads as "not implemented".
    using Reply = std::function<void(Bytes reply)>;
    using Handler = std::function<void(const Bytes& message, Reply reply)>;

    explicit Messenger(QObject* parent = nullptr);

    // `onReply` may be empty when the sender wants no answer.
    void send(const std::string& channel, Bytes message, std::function<void(Bytes)> onReply = {});
    // An empty handler removes the channel's handler.
    void setMessageHandler(const std::string& channel, Handler handler);
    bool hasHandler(const std::string& channel) const;

private:
    void deliver(const std::string& channel, const Bytes& message,
                 std::function<void(Bytes)> onReply);

    std::map<std::string, Handler> m_handlers;
};

} // namespace brindle::engine
