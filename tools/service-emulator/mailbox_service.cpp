/*
 * Turns a mailbox request into a JSON answer. serveMailboxRequest checks the account, lets the
 * route prepare its work and passes that to respond, which runs it on the backend and maps each
 * kind of failure to a status. Refusals can arise in both stages, so both catch RouteError.
 */
#include "mailbox_service.h"

#include <iostream>

#include "emulator.h"
#include "route_error.h"

namespace emulator {

void MailboxService::respond(httplib::Response& response, const Account& account,
                             MailboxBackend::Work work, std::chrono::milliseconds timeout) {
    // Handlers are tried in order, so std::exception must stay last to take only what the two
    // before it do not.
    try {
        const Json reply = m_backend.run(account.email, account.password, std::move(work), timeout);
        Emulator::sendJson(response, 200, reply);
    } catch (const RouteError& error) {
        Emulator::sendJson(response, error.status(), {{"message", error.what()}});
    } catch (const mail::MailError& error) {
        // The error names the command, never its arguments.
        std::cerr << "mailbox: mail server failure: " << error.what() << std::endl;
        Emulator::sendJson(
            response, 502,
            {{"message", "메일 서버에서 요청을 처리하지 못했습니다. 잠시 후 다시 시도해주세요."}});
    } catch (const std::exception& error) {
        std::cerr << "mailbox: request failed: " << error.what() << std::endl;
        Emulator::sendJson(response, 500,
                           {{"message", "요청을 처리하지 못했습니다. 잠시 후 다시 시도해주세요."}});
    }
}

void serveMailboxRequest(Emulator& emulator, const httplib::Request& request,
                         httplib::Response& response,
                         const std::function<MailboxBackend::Work(const Account&)>& prepare,
                         std::chrono::milliseconds timeout) {
    const std::optional<Account> account = emulator.requireAccount(request, response);
    // No answer is written here, so requireAccount has to have filled the response.
    if (!account)
        return;
    MailboxBackend::Work work;
    try {
        work = prepare(*account);
    } catch (const RouteError& error) {
        Emulator::sendJson(response, error.status(), {{"message", error.what()}});
        return;
    }
    emulator.mailbox().respond(response, *account, std::move(work), timeout);
}

Json requestBody(const httplib::Request& request) {
    // With exceptions switched off, bad JSON comes back as a discarded value. Valid JSON that is
    // no object, such as [1], is refused too.
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw RouteError(400, "잘못된 요청입니다.");
    return body;
}

} // namespace emulator
