#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace brindle {

// Opens the narrow layout's search page above the current screen; finishes when it
// closes.
QCoro::Task<> openMailSearch(QWidget* context);

} // namespace brindle
