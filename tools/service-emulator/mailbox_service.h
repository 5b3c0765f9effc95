#pragma once

#include <chrono>

#include <httplib.h>

#include "mailbox_backend.h"
#include "mailbox_state.h"
#include "move_job_table.h"

namespace emulator {

struct Account;
class Emulator;

// The mailbox side of the emulator: the mail thread that reads and changes the accounts'
// real mailboxes, what the service keeps beside them, and the move jobs.
class MailboxService {
public:
    explicit MailboxService(MailServerOptions server)
        : m_backend(std::move(server)) {}

    MailboxBackend& backend() { return m_backend; }
    MailboxState& state() { return m_state; }
    MoveJobTable& jobs() { return m_jobs; }

    // Runs the work for the account and answers with its reply, or with its failure as
    // the client reads one: a status and a "message".
    void respond(httplib::Response& response, const Account& account, MailboxBackend::Work work,
                 std::chrono::milliseconds timeout = std::chrono::seconds(25));

private:
    MailboxBackend m_backend;
    MailboxState m_state;
    MoveJobTable m_jobs;
};

// Answers a mailbox request of a signed-in account: `prepare` reads the request, refusing a
// bad one with a RouteError, and gives the work to run for the account.
void serveMailboxRequest(Emulator& emulator, const httplib::Request& request,
                         httplib::Response& response,
                         const std::function<MailboxBackend::Work(const Account&)>& prepare,
                         std::chrono::milliseconds timeout = std::chrono::seconds(25));
// The request's JSON object; a RouteError for anything else.
Json requestBody(const httplib::Request& request);

} // namespace emulator
