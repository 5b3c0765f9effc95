#pragma once

#include "core/app_export.h"

class QWidget;

extern "C" {
// The app library's entry: builds the root view into the program's window.
// Returns false when the root view cannot be created.
BRINDLE_APP_EXPORT bool brindleAppMain(QWidget* window, int argc, const char* const* argv);
}
