/*
 * Checks a write, read and delete round trip through the engine's message channel and the plugin.
 * The coroutine does the storage calls in order, and the test blocks on it, so the references and
 * the flag pointer it holds stay valid.
 */
#include <QUuid>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include "base/protected_storage.h"
#include "engine/engine.h"
#include "engine/engine_view.h"
#include "platform/protected_storage_plugin.h"

using namespace brindle;
using namespace brindle::engine;

namespace {

QCoro::Task<std::optional<QString>> writeReadDelete(const ProtectedStorage& storage,
                                                    const QString& key, bool* goneAfterwards) {
    co_await storage.write(key, QStringLiteral("비밀번호 pass"));
    // Kept before the removal, since the later read is expected to hold no value.
    const auto value = co_await storage.read(key);
    co_await storage.remove(key);
    *goneAfterwards = !(co_await storage.read(key)).has_value();
    // Deleting what is not there is no failure.
    co_await storage.remove(key);
    co_return value;
}

} // namespace

TEST(ProtectedStorage, KeepsTextsInTheRealSecretStoreThroughThePlugin) {
    QWidget window;
    Engine engine(new EngineView(&window));
    brindle::platform::ProtectedStoragePlugin::registerWith(
        engine.plugins().registrarForPlugin("protected_storage"));
    const ProtectedStorage storage(engine.messenger());
    // A fresh id per run keeps the key clear of entries left by other runs.
    const QString key = QStringLiteral("test_") + QUuid::createUuid().toString(QUuid::Id128);

    bool gone = false;
    const auto value = QCoro::waitFor(writeReadDelete(storage, key, &gone));
    EXPECT_EQ(value, QStringLiteral("비밀번호 pass"));
    EXPECT_TRUE(gone);
}
