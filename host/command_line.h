#pragma once

#include <string>
#include <vector>

// The program's arguments without the program path, as UTF-8 texts in their order.
// An argument that is not valid text becomes an empty text in its place. On Windows
// they come from the process's own command line; elsewhere from argv, which must be
// read before the toolkit takes its own options out of it.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);
