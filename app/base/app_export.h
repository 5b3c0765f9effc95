/*
 * Marks symbols as exported while the app library itself is built, and as imported in code that
 * uses it.
 */
#pragma once

#include <QtGlobal>

namespace brindle {

#if defined(BRINDLE_APP_LIBRARY)
#define BRINDLE_APP_EXPORT Q_DECL_EXPORT
#else
#define BRINDLE_APP_EXPORT Q_DECL_IMPORT
#endif

} // namespace brindle
