#pragma once

#include <memory>
#include <string>

#include <QString>

#include "engine/method_channel.h"
#include "engine/plugin.h"
#include "engine/plugin_registrar.h"

namespace brindle::platform {

// The text under `key` in a call's arguments; empty when there is none.
QString textArgument(const engine::CodecValue& arguments, const char* key);

// A plugin that serves one method channel named "brindle/" followed by its plugin
// name. Calls it does not know are answered "not implemented".
class ChannelPlugin : public engine::Plugin {
public:
    explicit ChannelPlugin(engine::PluginRegistrar* registrar);
    ~ChannelPlugin() override;

protected:
    // Leaves a new plugin of that kind with the registrar.
    template <typename Plugin>
    static void registerPlugin(engine::PluginRegistrar* registrar) {
        registrar->addPlugin(std::make_unique<Plugin>(registrar));
    }

    virtual void handleCall(const engine::MethodCall& call,
                            engine::MethodChannel::Responder respond) = 0;

    engine::PluginRegistrar* registrar() const { return m_registrar; }
    const engine::MethodChannel& channel() const { return m_channel; }

private:
    engine::PluginRegistrar* m_registrar;
    engine::MethodChannel m_channel;
};

} // namespace brindle::platform
