#include "emulator.h"

namespace emulator {

void registerSettingsRoutes(Emulator& emulator) {
    emulator.server().Get("/api/app/settings", [&emulator](const httplib::Request& request,
                                                           httplib::Response& response) {
        if (auto account = emulator.requireAccount(request, response))
            Emulator::sendJson(response, 200, account->settings);
    });

    // This platform has no push token, so the client never sends one; the route answers
    // as the service does, whatever the body.
    emulator.server().Delete("/api/app/push-devices", [&emulator](const httplib::Request& request,
                                                                  httplib::Response& response) {
        if (emulator.requireAccount(request, response))
            Emulator::sendJson(response, 200, {{"ok", true}});
    });
}

} // namespace emulator
