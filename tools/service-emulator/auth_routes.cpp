#include "emulator.h"

namespace emulator {

void registerAuthRoutes(Emulator& emulator) {
    // Ends the session of the bearer token: later requests with it get 401.
    emulator.server().Post(
        "/api/auth/app-login/logout",
        [&emulator](const httplib::Request& request, httplib::Response& response) {
            if (!emulator.requireSession(request, response))
                return;
            emulator.state().closeSession(Emulator::bearerToken(request));
            Emulator::sendJson(response, 200, {{"ok", true}});
        });
}

} // namespace emulator
