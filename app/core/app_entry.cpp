/*
 * Fills the window it is given with a vertical layout holding one title label; without a window it
 * builds nothing and returns false.
 */
#include "core/app_entry.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "core/build_settings.h"

bool brindleAppMain(QWidget* window, int, const char* const*) {
    if (!window)
        return false;
    if (!BuildSettings::installTrustedCertificates())
        qWarning() << "Trusted certificate installation failed: " << BuildSettings::extraCaFile();
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Brindle"), window));
    return true;
}
