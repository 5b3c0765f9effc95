#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "base/plugin_channel_client.h"

namespace brindle {

// Texts encrypted for the user by key (the saved password and session token),
// through the protected-storage plugin, with the app's one fixed set of options. A
// failure of the store ends a call with MethodCallError, whose text names the
// store's error and never the value.
class ProtectedStorage : public PluginChannelClient {
public:
    explicit ProtectedStorage(brindle::engine::Messenger* messenger = nullptr);

    // None when the key holds nothing.
    QCoro::Task<std::optional<QString>> read(const QString& key) const;
    QCoro::Task<> write(const QString& key, const QString& value) const;
    // Deleting a key that holds nothing is no failure.
    QCoro::Task<> remove(const QString& key) const;
};

} // namespace brindle
