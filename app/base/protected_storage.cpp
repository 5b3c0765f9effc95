/*
 * Turns reads, writes and deletions of protected texts into calls on the plugin's channel. Each
 * method builds its argument map in a helper, then awaits the base class's call(). Exceptions from
 * there pass through, so a failed read stays distinct from an absent key.
 */
#include "base/protected_storage.h"

namespace brindle {

using brindle::engine::CodecValue;

namespace {

// Built outside the coroutines: GCC 12 cannot keep braced lists of literals in a
// coroutine frame.
CodecValue::Map arguments(const QString& key) {
    return {{"key", key.toStdString()}};
}

CodecValue::Map arguments(const QString& key, const QString& value) {
    return {{"key", key.toStdString()}, {"value", value.toStdString()}};
}

} // namespace

ProtectedStorage::ProtectedStorage(brindle::engine::Messenger* messenger)
    : PluginChannelClient("brindle/protected_storage", messenger) {}

QCoro::Task<std::optional<QString>> ProtectedStorage::read(const QString& key) const {
    const CodecValue value = co_await call("read", arguments(key));
    // Any reply that is not text counts as an absent key, not as an error.
    if (!value.isText())
        co_return std::nullopt;
    co_return QString::fromStdString(value.toText());
}

QCoro::Task<> ProtectedStorage::write(const QString& key, const QString& value) const {
    co_await call("write", arguments(key, value));
}

QCoro::Task<> ProtectedStorage::remove(const QString& key) const {
    // The plugin's name for this method is "delete", which is a keyword in C++ and so cannot name
    // the member.
    co_await call("delete", arguments(key));
}

} // namespace brindle
