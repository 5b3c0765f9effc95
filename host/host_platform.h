#pragma once

#include <memory>

class QWidget;

// The steps of the program that only Windows has: the debug console, COM and the
// title-bar colours. Qt already answers the DPI-change messages with the size the
// system suggests. Elsewhere each step does what the platform offers, or nothing.
class HostPlatform {
public:
    static std::unique_ptr<HostPlatform> create();

    virtual ~HostPlatform() = default;

    // Attaches to the parent's console, or opens one when a debugger is present.
    virtual void attachConsole() = 0;
    virtual void initializeCom() = 0;
    virtual void uninitializeCom() = 0;
    // Applies the fixed title-bar colours and applies them again whenever the
    // system's colours change.
    virtual void applyTitleBarColors(QWidget* window) = 0;
};
