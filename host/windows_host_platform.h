#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <memory>

#include "host_platform.h"

class QAbstractNativeEventFilter;

class WindowsHostPlatform : public HostPlatform {
public:
    WindowsHostPlatform();
    ~WindowsHostPlatform() override;

    void attachConsole() override;
    void initializeCom() override;
    void uninitializeCom() override;
    void applyTitleBarColors(QWidget* window) override;

private:
    std::unique_ptr<QAbstractNativeEventFilter> m_colorWatcher;
    bool m_comInitialized = false;
};

#endif
