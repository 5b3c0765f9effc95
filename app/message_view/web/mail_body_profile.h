#pragma once

class QWebEngineProfile;

namespace brindle {

class MailBodySchemeHandler;

// The one web profile of the mail bodies, kept for the app's life, with its storage
// under the app's data folder, its request filter and its document scheme.
class MailBodyProfile {
public:
    // False where the browser engine cannot run (the offscreen and minimal platforms).
    static bool available();
    // Made at first use; null where the engine is not available.
    static QWebEngineProfile* profile();
    static MailBodySchemeHandler* documents();
};

// Starts the browser engine and a renderer ahead of the first message.
void warmMailBodyProfile();

} // namespace brindle
