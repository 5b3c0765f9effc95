#pragma once

namespace mail::mime {

// GMime must be initialised once per process before any use, from any thread.
class GMimeLibrary {
public:
    static void ensureInitialized();
};

} // namespace mail::mime
