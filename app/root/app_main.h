#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace brindle {

// The start of the app, step after step: the UI binding, the date-formatting data,
// the notifier, the main window, then the root view. `arguments` are the program's,
// unchanged; nothing reads them.
QCoro::Task<> appMain(std::vector<std::string> arguments);

} // namespace brindle
