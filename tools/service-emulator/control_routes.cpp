#include "emulator.h"

namespace emulator {

// The control surface that tests and the demo script use; the client never calls it.
void registerControlRoutes(Emulator& emulator) {
    auto& server = emulator.server();

    server.Get("/__emulator/health", [](const httplib::Request&, httplib::Response& response) {
        Emulator::sendJson(response, 200, {{"ok", true}});
    });

    server.Post("/__emulator/accounts",
                [&emulator](const httplib::Request& request, httplib::Response& response) {
                    auto body = Emulator::parseBody(request, response);
                    if (!body)
                        return;
                    const Account account = emulator.state().upsertAccount(*body);
                    Emulator::sendJson(response, 200,
                                       {{"email", account.email}, {"settings", account.settings}});
                });

    server.Post("/__emulator/sessions", [&emulator](const httplib::Request& request,
                                                    httplib::Response& response) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        const std::string email = body->value("email", "");
        if (!emulator.state().account(email)) {
            Emulator::sendJson(response, 404, {{"message", "no such account"}});
            return;
        }
        Emulator::sendJson(response, 200, {{"token", emulator.state().openSession(email)}});
    });

    server.Post("/__emulator/faults",
                [&emulator](const httplib::Request& request, httplib::Response& response) {
                    auto body = Emulator::parseBody(request, response);
                    if (!body)
                        return;
                    emulator.faults().add(FaultTable::fromJson(*body));
                    Emulator::sendJson(response, 200, {{"ok", true}});
                });

    server.Delete("/__emulator/faults",
                  [&emulator](const httplib::Request&, httplib::Response& response) {
                      emulator.faults().clear();
                      Emulator::sendJson(response, 200, {{"ok", true}});
                  });

    server.Get("/__emulator/requests", [&emulator](const httplib::Request& request,
                                                   httplib::Response& response) {
        const std::string path = request.has_param("path") ? request.get_param_value("path") : "";
        Emulator::sendJson(response, 200, emulator.requests().matching(path));
    });

    server.Delete("/__emulator/requests",
                  [&emulator](const httplib::Request&, httplib::Response& response) {
                      emulator.requests().clear();
                      Emulator::sendJson(response, 200, {{"ok", true}});
                  });
}

} // namespace emulator
