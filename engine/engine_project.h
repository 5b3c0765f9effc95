#pragma once

#include <string>
#include <vector>

#include <QString>

namespace brindle::engine {

// Where the engine finds the app library, and what it hands the app's entry. The
// app's assets and locale data are inside the library and the system, so the data
// folder holds only the library.
struct EngineProject {
    // Relative to the program's folder unless absolute.
    QString dataFolder = QStringLiteral("data");
    QString appLibraryName = QStringLiteral("app.so");
    // Empty for the app library's main entry.
    std::string entryPoint;
    // UTF-8 texts, passed to the entry unchanged.
    std::vector<std::string> entryArguments;

    QString appLibraryPath() const;
};

} // namespace brindle::engine
