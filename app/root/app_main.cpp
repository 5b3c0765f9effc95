/*
 * Runs the start-up steps strictly in order, awaiting the asynchronous ones before going on. An
 * exception from a step ends the start there and reaches whoever awaits appMain().
 */
#include "root/app_main.h"

#include <stdexcept>

#include <QApplication>
#include <QDebug>

#include "base/build_settings.h"
#include "engine/engine.h"
#include "i18n/date_formatting.h"
#include "message_view/web/mail_body_profile.h"
#include "notify/new_mail_notifier.h"
#include "root/app_root.h"
#include "root/display_info.h"
#include "root/main_window_preparation.h"
#include "root/window_manager.h"

namespace brindle {

namespace {

void initializeUiBinding() {
    // The cast yields null both when no application object exists and when it is not a
    // QApplication, which widgets need.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("no widget application to run in");
    if (!brindle::engine::Engine::current())
        throw std::runtime_error("no engine to run in");
    // A failure here is only logged, so the start goes on, unlike the two checks above.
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
    // The callback refers to windowManager, which lives in this coroutine's frame and so outlasts
    // the awaited preparation.
    co_await prepareMainWindow(windowManager, displays,
                               [&windowManager] { return showMainWindow(windowManager); });
    // Looked up again because the start may have been suspended since the first check; without an
    // engine no root view is built.
    if (auto* engine = brindle::engine::Engine::current())
        engine->runApp(buildAppRoot());
    // Once the window is up, so that the first message opens without starting the engine.
    warmMailBodyProfile();
}

} // namespace brindle
