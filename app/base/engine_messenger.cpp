/*
 * Picks the messenger for a channel, asking for the running engine on each call instead of keeping
 * a pointer to it.
 */
#include "base/engine_messenger.h"

#include "engine/engine.h"

namespace brindle {

brindle::engine::Messenger* engineMessenger(brindle::engine::Messenger* given) {
    if (given)
        return given;
    auto* engine = brindle::engine::Engine::current();
    return engine ? engine->messenger() : nullptr;
}

} // namespace brindle
