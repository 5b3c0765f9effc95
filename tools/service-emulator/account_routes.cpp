#include "emulator.h"

namespace emulator {

// The account's own data outside the settings map: its signature and its latest
// DNS-setup request.
void registerAccountRoutes(Emulator& emulator) {
    emulator.server().Get("/api/mailbox/signature", [&emulator](const httplib::Request& request,
                                                                httplib::Response& response) {
        if (auto account = emulator.requireAccount(request, response))
            Emulator::sendJson(response, 200, {{"signature", account->signature}});
    });

    emulator.server().Get(
        "/api/mailbox/domain-setup-assistance",
        [&emulator](const httplib::Request& request, httplib::Response& response) {
            if (auto account = emulator.requireAccount(request, response))
                Emulator::sendJson(response, 200, account->domainSetupAssistance);
        });
}

} // namespace emulator
