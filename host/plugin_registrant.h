#pragma once

namespace brindle::engine {
class Engine;
}

// Registers the platform plugins with the engine, in their fixed order.
void registerPlugins(brindle::engine::Engine& engine);
