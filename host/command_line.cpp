/*
 * Collects the program's arguments as UTF-8, with one implementation for Windows and another for
 * other systems.
 */
#include "command_line.h"

#include <QtGlobal>

#include "text_conversion.h"

#ifdef Q_OS_WIN
#include <shellapi.h>
#include <windows.h>
#endif

#ifdef Q_OS_WIN

std::vector<std::string> commandLineArguments(int, const char* const*) {
    int count = 0;
    // The array and its strings are one allocation, released by LocalFree once the texts are
    // copied.
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // Index 0 is the program path. The cast relies on wchar_t being 16 bits on Windows.
    for (int i = 1; i < count; ++i)
        result.push_back(utf8FromWide(reinterpret_cast<const char16_t*>(arguments[i])));
    ::LocalFree(arguments);
    return result;
}

#else

std::vector<std::string> commandLineArguments(int argc, const char* const* argv) {
    std::vector<std::string> result;
    for (int i = 1; i < argc && argv[i]; ++i) {
        // The round trip keeps valid UTF-8 as it is and empties anything else.
        result.push_back(utf8FromWide(wideFromUtf8(argv[i])));
    }
    return result;
}

#endif
