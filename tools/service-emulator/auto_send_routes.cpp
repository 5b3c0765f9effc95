#include "auto_send_store.h"
#include "emulator.h"

namespace emulator {

namespace {

const char* const kPath = "/api/mailbox/auto-send/settings";

void registerControls(Emulator& emulator, const std::shared_ptr<AutoSendStore>& store) {
    emulator.server().Post("/__emulator/auto-send", [store](const httplib::Request& request,
                                                            httplib::Response& response) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        Emulator::sendJson(
            response, 200,
            {{"overview", store->applyDescription(body->value("email", ""), *body)}});
    });

    emulator.server().Get("/__emulator/auto-send", [store](const httplib::Request& request,
                                                           httplib::Response& response) {
        Emulator::sendJson(response, 200,
                           {{"overview", store->overview(request.get_param_value("email"))}});
    });
}

} // namespace

// The scheduled-send settings of the signed-in account. The emulator stores them and
// sends nothing.
void registerAutoSendRoutes(Emulator& emulator) {
    auto store = std::make_shared<AutoSendStore>(emulator.seed());
    auto& server = emulator.server();

    server.Get(kPath,
               [&emulator, store](const httplib::Request& request, httplib::Response& response) {
                   if (auto email = emulator.requireSession(request, response))
                       Emulator::sendJson(response, 200, {{"overview", store->overview(*email)}});
               });

    // The whole settings, always: what is left out would be lost.
    server.Post(
        kPath, [&emulator, store](const httplib::Request& request, httplib::Response& response) {
            auto accepted = emulator.requireSessionBody(request, response);
            if (!accepted)
                return;
            const auto& [email, body] = *accepted;
            if (const std::string problem = autoSendSettingsProblem(body); !problem.empty()) {
                Emulator::sendJson(response, 400, {{"message", problem}});
                return;
            }
            const Json nextRunAt = store->save(email, body);
            Json reply = {{"ok", true}};
            if (!store->takeOmitNextRunAt(email))
                reply["nextRunAt"] = nextRunAt;
            Emulator::sendJson(response, 200, reply);
        });

    server.Patch(kPath,
                 [&emulator, store](const httplib::Request& request, httplib::Response& response) {
                     auto accepted = emulator.requireSessionBody(request, response);
                     if (!accepted)
                         return;
                     const auto& [email, body] = *accepted;
                     const Json& size = member(body, "logPageSize");
                     if (!size.is_number_integer() || (size != 10 && size != 50 && size != 100)) {
                         Emulator::sendJson(
                             response, 400,
                             {{"message", "발송 로그 보기 개수는 10, 50, 100 중에서 골라주세요."}});
                         return;
                     }
                     store->setLogPageSize(email, size.get<int>());
                     Emulator::sendJson(response, 200, {{"ok", true}, {"logPageSize", size}});
                 });

    registerControls(emulator, store);
}

} // namespace emulator
