#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include "support/run_task.h"
#include "ui/overlay_route.h"

namespace brindle::test {

// Pictures to look at, in Korean and in English, when BRINDLE_SCREENSHOT_DIR asks for
// them, once the overlays have faded in. The window is left in Korean.
inline void saveShot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("BRINDLE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    waitUntil([&] {
        for (auto* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible() && route->progress() < 1)
                return false;
        return true;
    });
    QTest::qWait(50);
    for (const char* language : {"ko", "en"}) {
        window.setLocale(QLocale(QString::fromLatin1(language)));
        QCoreApplication::processEvents();
        window.grab().save(
            QStringLiteral("%1/%2-%3.png").arg(folder, name, QString::fromLatin1(language)));
    }
    window.setLocale(QLocale(QStringLiteral("ko")));
}

} // namespace brindle::test
