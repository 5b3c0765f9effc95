#pragma once

#include "base/app_export.h"

extern "C" {
// The app library's entry, which the engine calls once with the program's arguments.
// It starts the app and returns at once; false when there is no engine to run in.
BRINDLE_APP_EXPORT bool brindleAppMain(int argc, const char* const* argv);
}
