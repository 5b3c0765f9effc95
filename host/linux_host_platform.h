#pragma once

#include "host_platform.h"

// Linux has no COM and no separate console to attach: a program started from a
// terminal writes to it already. Title-bar colours belong to the window manager.
class LinuxHostPlatform : public HostPlatform {
public:
    void attachConsole() override {}
    void initializeCom() override {}
    void uninitializeCom() override {}
    void applyTitleBarColors(QWidget*) override {}
};
