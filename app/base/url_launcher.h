#pragma once

#include <QUrl>
#include <qcoro/qcorotask.h>

#include "base/plugin_channel_client.h"

namespace brindle {

// Hands a web or mail address to the system, through the URL-launching plugin, which
// opens it in the user's browser or mail program.
class UrlLauncher : public PluginChannelClient {
public:
    explicit UrlLauncher(brindle::engine::Messenger* messenger = nullptr);

    // True when the system took the address.
    QCoro::Task<bool> launch(const QUrl& url) const;
};

} // namespace brindle
