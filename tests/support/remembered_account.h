#pragma once

#include "base/app_preferences.h"
#include "base/protected_storage.h"
#include "signin/state/sign_in_state.h"
#include "support/run_task.h"

namespace brindle::test {

// Forgets the remembered account, its secrets and its preferences, so that the next
// start of the app in any test finds nothing to restore.
inline void forgetRememberedAccount(ProtectedStorage& storage) {
    namespace keys = accountStoreKeys;
    for (const char* name : {keys::kAccountPassword, keys::kSessionToken})
        runTask(storage.remove(QString::fromLatin1(name)));
    AppPreferences preferences;
    for (const char* name : {keys::kRememberAccount, keys::kAccountEmail})
        preferences.remove(QString::fromLatin1(name));
    preferences.sync();
}

} // namespace brindle::test
