#pragma once

#include <QByteArray>
#include <QString>

namespace brindle::test {

// A message of the fixture corpus in tests/support/fixtures/mail, as its bytes.
QByteArray mailFixture(const QString& name);

} // namespace brindle::test
