#include "windows_host_platform.h"

#ifdef Q_OS_WIN

#include <cstdio>
#include <iostream>

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

// DWM attributes by number, so older SDK headers build too.
constexpr DWORD immersiveDarkMode = 20;
constexpr DWORD captionColor = 35;
constexpr DWORD textColor = 36;
constexpr DWORD borderColor = 34;

void setColors(HWND window) {
    const BOOL dark = FALSE;
    const COLORREF caption = 0x00FFFFFF;
    const COLORREF text = 0x003C2316;
    const COLORREF border = 0x00EFE3DB;
    // Older systems refuse some attributes; the window keeps the system's colours.
    ::DwmSetWindowAttribute(window, immersiveDarkMode, &dark, sizeof(dark));
    ::DwmSetWindowAttribute(window, captionColor, &caption, sizeof(caption));
    ::DwmSetWindowAttribute(window, textColor, &text, sizeof(text));
    ::DwmSetWindowAttribute(window, borderColor, &border, sizeof(border));
}

// Points a standard stream at the new console; when that fails the descriptor takes
// standard output's, so that output still goes somewhere.
void reopenStream(FILE* stream, int descriptor) {
    FILE* reopened = nullptr;
    if (::freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        ::_dup2(::_fileno(stdout), descriptor);
}

class ColorWatcher : public QAbstractNativeEventFilter {
public:
    void watch(QWidget* window) { m_window = window; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || !m_window)
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED &&
            msg->hwnd == reinterpret_cast<HWND>(m_window->winId()))
            setColors(msg->hwnd);
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

WindowsHostPlatform::WindowsHostPlatform() = default;

WindowsHostPlatform::~WindowsHostPlatform() {
    if (m_colorWatcher && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_colorWatcher.get());
}

void WindowsHostPlatform::attachConsole() {
    if (::AttachConsole(ATTACH_PARENT_PROCESS) || !::IsDebuggerPresent())
        return;
    if (!::AllocConsole())
        return;
    reopenStream(stdout, 1);
    reopenStream(stderr, 2);
    std::ios::sync_with_stdio();
}

void WindowsHostPlatform::initializeCom() {
    m_comInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void WindowsHostPlatform::uninitializeCom() {
    if (m_comInitialized)
        ::CoUninitialize();
    m_comInitialized = false;
}

void WindowsHostPlatform::applyTitleBarColors(QWidget* window) {
    setColors(reinterpret_cast<HWND>(window->winId()));
    if (!m_colorWatcher) {
        auto watcher = std::make_unique<ColorWatcher>();
        QCoreApplication::instance()->installNativeEventFilter(watcher.get());
        m_colorWatcher = std::move(watcher);
    }
    static_cast<ColorWatcher*>(m_colorWatcher.get())->watch(window);
}

#endif
