#include "emulator.h"

#include <chrono>
#include <fstream>

namespace emulator {

namespace {

// Uploads can be megabytes; the log keeps their start.
constexpr size_t kLoggedBodyBytes = 64 * 1024;

} // namespace

Emulator::Emulator(EmulatorOptions options)
    : options_(std::move(options))
    , server_(options_.certFile.c_str(), options_.keyFile.c_str())
    , state_(options_.usersFile)
    , mailbox_(options_.mailServer) {
    if (!options_.seedFile.empty()) {
        std::ifstream in(options_.seedFile);
        seed_ = Json::parse(in);
        state_.loadSeed(seed_);
    }
    // Streams, stalls and delays hold a worker each, and clients keep connections open.
    server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            keepUploadBodyRaw(request);
            return applyFault(request, response);
        });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (request.path.rfind("/__emulator/", 0) == 0)
            return;
        Json headers = Json::object();
        for (const auto& [name, value] : request.headers)
            headers[lowerCase(name)] = value;
        Json query = Json::object();
        for (const auto& [name, value] : request.params)
            query[name] = value;
        requests_.record({{"method", request.method},
                          {"path", request.path},
                          {"query", query},
                          {"headers", headers},
                          {"body", request.body.substr(0, kLoggedBodyBytes)},
                          {"bodyBytes", request.body.size()},
                          {"status", response.status}});
    });
    registerControlRoutes(*this);
    registerSettingsRoutes(*this);
    registerAccountRoutes(*this);
    registerAuthRoutes(*this);
    registerMailboxRoutes(*this);
    registerMoveJobRoutes(*this);
    registerMailboxControlRoutes(*this);
    registerAutoSendRoutes(*this);
    registerFileRoutes(*this);
}

int Emulator::bind() {
    if (!server_.is_valid())
        return -1;
    if (options_.port == 0)
        return server_.bind_to_any_port(options_.host);
    return server_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
}

void Emulator::run() {
    server_.listen_after_bind();
}

void Emulator::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    mailbox_.backend().stop();
    server_.stop();
}

bool Emulator::sleepFor(int milliseconds) {
    std::unique_lock lock(stopMutex_);
    return !stopSignal_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return stopping_; });
}

httplib::Server::HandlerResponse Emulator::applyFault(const httplib::Request& request,
                                                      httplib::Response& response) {
    if (request.path.rfind("/__emulator/", 0) == 0)
        return httplib::Server::HandlerResponse::Unhandled;
    auto fault = faults_.take(request.method, request.path, bearerToken(request));
    if (!fault)
        return httplib::Server::HandlerResponse::Unhandled;
    return answerWith(*fault, request, response);
}

bool Emulator::answerFaultFor(const httplib::Request& request, httplib::Response& response,
                              const std::string& email) {
    if (email.empty())
        return false;
    auto fault = faults_.take(request.method, request.path, bearerToken(request), lowerCase(email));
    return fault &&
           answerWith(*fault, request, response) == httplib::Server::HandlerResponse::Handled;
}

httplib::Server::HandlerResponse Emulator::answerWith(const Fault& fault,
                                                      const httplib::Request& request,
                                                      httplib::Response& response) {
    // A fault taken before routing answers with the request body unread; closing the
    // connection keeps that body from being taken for the next request.
    const bool unreadBody = request.get_header_value<uint64_t>("Content-Length") > 0 ||
                            request.has_header("Transfer-Encoding");
    auto answer = [&] {
        if (unreadBody)
            response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    };
    if (fault.delayMs > 0)
        sleepFor(fault.delayMs);
    if (fault.dropConnection) {
        // Promise a body and then fail to deliver it: the client sees a broken transfer.
        response.set_content_provider(1024, "application/json",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
        return answer();
    }
    if (!fault.redirectTo.empty()) {
        response.status = fault.status ? fault.status : 307;
        response.set_header("Location", fault.redirectTo);
        return answer();
    }
    if (fault.status == 0 && !fault.body)
        return httplib::Server::HandlerResponse::Unhandled; // a delay only
    response.status = fault.status ? fault.status : 200;
    response.set_content(fault.body.value_or(""), fault.contentType.c_str());
    return answer();
}

std::string Emulator::bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    static const std::string kPrefix = "Bearer ";
    if (header.rfind(kPrefix, 0) != 0)
        return {};
    return header.substr(kPrefix.size());
}

std::optional<std::string> Emulator::requireSession(const httplib::Request& request,
                                                    httplib::Response& response) {
    const std::string token = bearerToken(request);
    auto email = token.empty() ? std::nullopt : state_.sessionEmail(token);
    if (!email)
        sendJson(response, 401, {{"error", "login-required"}});
    return email;
}

std::optional<std::pair<std::string, Json>>
Emulator::requireSessionBody(const httplib::Request& request, httplib::Response& response) {
    auto email = requireSession(request, response);
    if (!email)
        return std::nullopt;
    auto body = parseBody(request, response);
    if (!body)
        return std::nullopt;
    return std::pair(*email, std::move(*body));
}

std::optional<Account> Emulator::requireAccount(const httplib::Request& request,
                                                httplib::Response& response) {
    auto email = requireSession(request, response);
    if (!email)
        return std::nullopt;
    auto account = state_.account(*email);
    if (!account)
        sendJson(response, 401, {{"error", "login-required"}});
    return account;
}

void Emulator::sendJson(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    // Replace, not throw: echoed bodies need not be UTF-8.
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

std::optional<Json> Emulator::parseBody(const httplib::Request& request,
                                        httplib::Response& response) {
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        sendJson(response, 400, {{"message", "잘못된 요청입니다."}});
        return std::nullopt;
    }
    return body;
}

} // namespace emulator
