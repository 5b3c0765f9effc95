/*
 * Reads a named file under the compiled-in fixture directory as raw bytes, and throws when it
 * cannot be opened.
 */
#include "support/mail_fixtures.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

namespace brindle::test {

QByteArray mailFixture(const QString& name) {
    QFile file(QDir(QStringLiteral(BRINDLE_MAIL_FIXTURE_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing mail fixture " + name.toStdString());
    return file.readAll();
}

} // namespace brindle::test
