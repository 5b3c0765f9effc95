/*
 * A small app library for host tests: an environment variable makes it refuse to start, report a
 * failure after 50 ms, or start without drawing.
 */
#include <QTimer>
#include <QtGlobal>

#include "engine/engine.h"

extern "C" Q_DECL_EXPORT bool brindleAppMain(int, const char* const*) {
    const QByteArray mode = qgetenv("BRINDLE_FAKE_APP_MODE");
    if (mode == "refuse")
        return false;
    if (mode == "fail") {
        QTimer::singleShot(50, [] {
            if (auto* engine = brindle::engine::Engine::current())
                engine->reportStartFailure(QStringLiteral("the root view could not be built"));
        });
    }
    return true;
}
