#pragma once

namespace brindle::engine {
class Messenger;
}

namespace brindle {

// The given messenger, else the running engine's, else none (every call on a channel
// without one is answered "not implemented").
brindle::engine::Messenger* engineMessenger(brindle::engine::Messenger* given = nullptr);

} // namespace brindle
