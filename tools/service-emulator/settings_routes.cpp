#include "emulator.h"

namespace emulator {

void registerSettingsRoutes(Emulator& emulator) {
    emulator.server().Get("/api/app/settings", [&emulator](const httplib::Request& request,
                                                           httplib::Response& response) {
        auto email = emulator.requireSession(request, response);
        if (!email)
            return;
        auto account = emulator.state().account(*email);
        if (!account) {
            Emulator::sendJson(response, 401, {{"error", "login-required"}});
            return;
        }
        Emulator::sendJson(response, 200, account->settings);
    });
}

} // namespace emulator
