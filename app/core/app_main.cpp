/*
 * Brings the app up in a fixed order: the checks for a widget application and an engine, date
 * formatting, the new-mail notifier, the window manager, the main window, and last the root view
 * handed to the engine. Without an application or engine the checks throw before any of the later
 * steps run.
 */
#include "core/app_main.h"

#include <stdexcept>

#include <QApplication>
#include <QDebug>

#include "core/app_root.h"
#include "core/build_settings.h"
#include "core/date_formatting.h"
#include "core/display_info.h"
#include "core/main_window_preparation.h"
#include "core/window_manager.h"
#include "data/new_mail_notifier.h"
#include "engine/engine.h"

namespace {

void initializeUiBinding() {
    // The cast gives null both without an application and with one that has no widgets, so either
    // stops here.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("no widget application to run in");
    if (!brindle::engine::Engine::current())
        throw std::runtime_error("no engine to run in");
    if (!BuildSettings::installTrustedCertificates())
        qWarning().noquote() << "Trusted certificate installation failed: "
                             << BuildSettings::extraCaFile();
}

} // namespace

QCoro::Task<> appMain(std::vector<std::string>) {
    initializeUiBinding();
    initializeDateFormatting();
    co_await NewMailNotifier::instance().initialize();
    const WindowManager windowManager;
    const DisplayInfo displays;
    co_await windowManager.ensureInitialized();
    co_await prepareMainWindow(windowManager, displays,
                               [&windowManager] { return showMainWindow(windowManager); });
    if (auto* engine = brindle::engine::Engine::current())
        engine->runApp(buildAppRoot());
}
