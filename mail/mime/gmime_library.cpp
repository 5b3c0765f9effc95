/*
 * Runs g_mime_init once; callers racing for the first call wait for it.
 */
#include "mail/mime/gmime_library.h"

#include <mutex>

#include <gmime/gmime.h>

namespace mail::mime {

void GMimeLibrary::ensureInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

} // namespace mail::mime
