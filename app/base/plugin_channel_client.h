#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "engine/method_channel.h"

namespace brindle::engine {
class Messenger;
}

namespace brindle {

// The app's side of one plugin channel: a call answers its value, and any other
// answer (an error, "not implemented", no engine) ends it with MethodCallError.
class PluginChannelClient {
public:
    // The messenger of the running engine unless one is given.
    PluginChannelClient(std::string channel, brindle::engine::Messenger* messenger);

protected:
    QCoro::Task<brindle::engine::CodecValue> call(const char* method,
                                                  brindle::engine::CodecValue arguments = {}) const;
    QCoro::Task<bool> callForBool(const char* method) const;

private:
    brindle::engine::MethodChannel m_channel;
};

} // namespace brindle
