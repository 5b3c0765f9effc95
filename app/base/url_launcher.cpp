#include "base/url_launcher.h"

namespace brindle {

using brindle::engine::CodecValue;

namespace {

// Built outside the coroutine: GCC 12 cannot keep braced lists of literals in its frame.
CodecValue::Map arguments(const QUrl& url) {
    return {{"url", url.toString(QUrl::FullyEncoded).toStdString()}};
}

} // namespace

UrlLauncher::UrlLauncher(brindle::engine::Messenger* messenger)
    : PluginChannelClient("brindle/url_launcher", messenger) {}

QCoro::Task<bool> UrlLauncher::launch(const QUrl& url) const {
    const CodecValue value = co_await call("launch", arguments(url));
    co_return value.isTrue();
}

} // namespace brindle
