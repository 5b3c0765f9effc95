/*
 * Sets up a window whose one child fills it, and tears it down on closing, destruction or repeated
 * creation. The m_created flag keeps these paths from tearing down the same creation twice.
 */
#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "host_platform.h"

HostWindow::HostWindow(HostPlatform& platform)
    : m_platform(platform) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow() {
    destroyWindow();
}

bool HostWindow::createScaled(const QString& title, QPoint origin, QSize size) {
    destroyWindow();
    setWindowTitle(title);
    move(origin);
    resize(size);
    // Set before onCreate, so a creation that fails there is still torn down later.
    m_created = true;
    m_platform.applyTitleBarColors(this);
    return onCreate();
}

void HostWindow::embedContent(QWidget* content) {
    m_content = content;
    layout()->addWidget(content);
    content->show();
    content->setFocus();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    destroyWindow();
    hide();
    if (m_quitWhenClosed)
        QCoreApplication::quit();
}

void HostWindow::destroyWindow() {
    if (!m_created)
        return;
    // Cleared first, so a nested call from onDestroy returns at once.
    m_created = false;
    onDestroy();
}
