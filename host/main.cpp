#include <QApplication>

#include "build_config.h"
#include "command_line.h"
#include "engine/engine_project.h"
#include "host_platform.h"
#include "main_window.h"
#include "platform/web_view_plugin.h"

// 0 after the window was closed; 1 when the window, the engine or the app's root
// view cannot be created.
int main(int argc, char** argv) {
    const auto platform = HostPlatform::create();
    platform->attachConsole();
    platform->initializeCom();

    brindle::engine::EngineProject project;
    project.entryArguments = commandLineArguments(argc, argv);

    brindle::platform::WebViewPlugin::prepareApplication();
    QApplication application(argc, argv);
    // The program's own version, as a version block would carry it; the app is built with
    // the same one.
    QApplication::setApplicationVersion(QString::fromUtf8(brindle::build::kVersionText));
    QApplication::setQuitOnLastWindowClosed(false);

    auto window = std::make_unique<MainWindow>(*platform, project);
    if (!window->createScaled(QStringLiteral("Brindle"), {10, 10}, {1280, 720})) {
        window.reset();
        return 1;
    }
    window->setQuitWhenClosed(true);
    const int code = QApplication::exec();
    const bool startFailed = window->startFailed();
    platform->uninitializeCom();
    window.reset();
    return startFailed ? 1 : code;
}
