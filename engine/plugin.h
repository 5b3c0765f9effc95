#pragma once

namespace brindle::engine {

// What a plugin's registration leaves with its registrar, kept as long as the engine.
class Plugin {
public:
    virtual ~Plugin() = default;
};

} // namespace brindle::engine
