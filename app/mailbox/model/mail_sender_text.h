#pragma once

#include <QString>

namespace brindle {

// The name when it says more than the address, else the address's local part.
QString senderDisplayText(const QString& name, const QString& address);

} // namespace brindle
