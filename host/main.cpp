#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include "build_config.h"
#include "core/app_entry.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    QApplication::setApplicationVersion(QString::fromUtf8(brindle::build::kVersionText));

    QLibrary appLibrary(QDir(QCoreApplication::applicationDirPath()).filePath("data/app.so"));
    auto entry = reinterpret_cast<decltype(&brindleAppMain)>(appLibrary.resolve("brindleAppMain"));
    if (!entry) {
        std::fprintf(stderr, "App library load failed: %s\n", qPrintable(appLibrary.errorString()));
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Brindle"));
    window.setGeometry(10, 10, 1280, 720);
    if (!entry(&window, argc, argv))
        return 1;
    window.show();
    return QApplication::exec();
}
