/*
 * Chooses the platform at compile time: Windows has its own, other systems share the Linux one.
 */
#include "host_platform.h"

#include <QtGlobal>

#include "linux_host_platform.h"
#include "windows_host_platform.h"

std::unique_ptr<HostPlatform> HostPlatform::create() {
#ifdef Q_OS_WIN
    return std::make_unique<WindowsHostPlatform>();
#else
    return std::make_unique<LinuxHostPlatform>();
#endif
}
