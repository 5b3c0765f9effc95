#pragma once

namespace brindle::engine {

// The entry the engine looks up in the app library: called once on the UI thread with
// the program's arguments (UTF-8). It returns false when the app cannot start at all;
// otherwise its start goes on asynchronously and ends in Engine::runApp or
// Engine::reportStartFailure.
using AppEntryPoint = bool (*)(int argc, const char* const* argv);

inline constexpr char kDefaultAppEntryPoint[] = "brindleAppMain";

} // namespace brindle::engine
