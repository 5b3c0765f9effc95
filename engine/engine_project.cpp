#include "engine_project.h"

#include <QCoreApplication>
#include <QDir>

namespace brindle::engine {

QString EngineProject::appLibraryPath() const {
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(dataFolder));
    return folder.filePath(appLibraryName);
}

} // namespace brindle::engine
