#include "root/app_entry.h"

#include <QDebug>

#include "engine/engine.h"
#include "root/app_main.h"

namespace brindle {
namespace {

// A start that fails gets no root view, so the program is told and ends.
QCoro::Task<> start(std::vector<std::string> arguments) {
    try {
        co_await appMain(std::move(arguments));
    } catch (const std::exception& error) {
        const QString reason = QString::fromUtf8(error.what());
        qWarning().noquote() << "App start failed: " + reason;
        if (auto* engine = brindle::engine::Engine::current())
            engine->reportStartFailure(reason);
    }
}

} // namespace
} // namespace brindle

bool brindleAppMain(int argc, const char* const* argv) {
    if (!brindle::engine::Engine::current())
        return false;
    std::vector<std::string> arguments;
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    brindle::start(std::move(arguments));
    return true;
}
