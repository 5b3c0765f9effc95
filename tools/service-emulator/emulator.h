#pragma once

#include <condition_variable>
#include <optional>
#include <string>

#include <httplib.h>

#include "emulator_state.h"
#include "fault_table.h"
#include "json.h"
#include "mailbox_service.h"
#include "request_log.h"

namespace emulator {

struct EmulatorOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0: any free port
    std::string certFile;
    std::string keyFile;
    std::string usersFile;
    std::string seedFile;
    MailServerOptions mailServer;
};

// The local stand-in for the service's web API: HTTPS, JSON, and a control
// surface under /__emulator/ that lets tests inject faults and read requests.
class Emulator {
public:
    explicit Emulator(EmulatorOptions options);

    // Binds and returns the port, or -1.
    int bind();
    void run();
    void stop();

    httplib::Server& server() { return server_; }
    const EmulatorOptions& options() const { return options_; }
    // The seed file's content, or null: route families read their own keys of it.
    const Json& seed() const { return seed_; }
    EmulatorState& state() { return state_; }
    FaultTable& faults() { return faults_; }
    RequestLog& requests() { return requests_; }
    MailboxService& mailbox() { return mailbox_; }

    // The signed-in account's address for the request's bearer token; on failure
    // answers 401 and returns none.
    std::optional<std::string> requireSession(const httplib::Request& request,
                                              httplib::Response& response);
    // The address and the request's JSON body; on failure answers 401 or 400 and returns none.
    std::optional<std::pair<std::string, Json>> requireSessionBody(const httplib::Request& request,
                                                                   httplib::Response& response);
    // The same, giving the signed-in account itself.
    std::optional<Account> requireAccount(const httplib::Request& request,
                                          httplib::Response& response);

    static std::string bearerToken(const httplib::Request& request);
    static void sendJson(httplib::Response& response, int status, const Json& body);
    static std::optional<Json> parseBody(const httplib::Request& request,
                                         httplib::Response& response);

    // Answers with a fault aimed at the address the request's body names; true when one did.
    bool answerFaultFor(const httplib::Request& request, httplib::Response& response,
                        const std::string& email);
    // Waits, or less when the emulator stops; false once it is stopping.
    bool sleepFor(int milliseconds);

private:
    httplib::Server::HandlerResponse applyFault(const httplib::Request& request,
                                                httplib::Response& response);
    httplib::Server::HandlerResponse answerWith(const Fault& fault, const httplib::Request& request,
                                                httplib::Response& response);

    EmulatorOptions options_;
    Json seed_;
    httplib::SSLServer server_;
    EmulatorState state_;
    FaultTable faults_;
    RequestLog requests_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    MailboxService mailbox_;
};

void registerControlRoutes(Emulator& emulator);
void registerSettingsRoutes(Emulator& emulator);
void registerAccountRoutes(Emulator& emulator);
void registerAuthRoutes(Emulator& emulator);
void registerMailboxRoutes(Emulator& emulator);
void registerMoveJobRoutes(Emulator& emulator);
void registerMailboxControlRoutes(Emulator& emulator);
void registerAutoSendRoutes(Emulator& emulator);
void registerFileRoutes(Emulator& emulator);
// Called before routing: keeps an upload's multipart body whole for the file routes.
void keepUploadBodyRaw(const httplib::Request& request);

} // namespace emulator
