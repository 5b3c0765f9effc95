#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace brindle {

// Lets started work run on without anyone waiting for it. No failure leaves it: one
// is written to the debug log as `what` followed by " failed: " and the error.
void startDetached(QCoro::Task<> task, const QString& what);

} // namespace brindle
