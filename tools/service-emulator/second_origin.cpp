/*
 * Runs two httplib servers, one plain and one with TLS, that hand out the same in-memory blobs and
 * write to the same request log. The constructor registers the handlers, then binds each server to
 * a free port and starts its thread. publish puts bytes under a new path that a GET on either
 * server can fetch. registerSecondOriginControls exposes this on the emulator's own server, whose
 * handlers share ownership of the origin. mutex_ guards the blobs, while the log has its own lock.
 */
#include "second_origin.h"

#include "emulator.h"
#include "text_codec.h"

namespace emulator {

SecondOrigin::SecondOrigin(const std::string& host, const std::string& certFile,
                           const std::string& keyFile)
    : https_(certFile.c_str(), keyFile.c_str()) {
    // Handlers go in before listen starts the threads, so no request can come ahead of them.
    serve(http_, "http");
    serve(https_, "https");
    httpUrl_ = listen(http_, host, "http", httpThread_);
    httpsUrl_ = listen(https_, host, "https", httpsThread_);
}

SecondOrigin::~SecondOrigin() {
    // Stopping makes the listening calls return, so the joins can end. The threads use the members
    // and must be done before those are destroyed.
    http_.stop();
    https_.stop();
    for (std::thread* thread : {&httpThread_, &httpsThread_}) {
        // A server that could not bind has no thread to join.
        if (thread->joinable())
            thread->join();
    }
}

std::string SecondOrigin::listen(httplib::Server& server, const std::string& host,
                                 const std::string& scheme, std::thread& thread) {
    // Binding here, not on the thread, makes the chosen port known before the URL is built. An
    // unusable server, such as one whose certificate did not load, or a failed bind gives an empty
    // URL and no thread.
    const int port = server.is_valid() ? server.bind_to_any_port(host) : -1;
    if (port < 0)
        return {};
    thread = std::thread([&server] { server.listen_after_bind(); });
    return scheme + "://" + host + ":" + std::to_string(port);
}

void SecondOrigin::serve(httplib::Server& server, const std::string& scheme) {
    server.set_logger(
        [this, scheme](const httplib::Request& request, const httplib::Response& response) {
            Json headers = Json::object();
            // A header sent twice keeps one value, the last.
            for (const auto& [name, value] : request.headers)
                headers[lowerCase(name)] = value;
            requests_.record({{"scheme", scheme},
                              {"method", request.method},
                              {"path", request.path},
                              {"headers", headers},
                              {"status", response.status}});
        });
    server.Get("/blobs/([A-Za-z0-9]+)",
               [this](const httplib::Request& request, httplib::Response& response) {
                   std::lock_guard lock(mutex_);
                   // The key is the full path, with /blobs/ in it. The lock is held until the
                   // bytes are copied into the response.
                   auto it = blobs_.find(request.path);
                   if (it == blobs_.end()) {
                       Emulator::sendJson(response, 404, {{"message", "not found"}});
                       return;
                   }
                   response.set_content(*it->second.bytes, it->second.contentType.c_str());
               });
}

std::string SecondOrigin::publish(std::shared_ptr<const std::string> bytes,
                                  const std::string& contentType) {
    std::lock_guard lock(mutex_);
    // The token must be letters and digits only for the GET route to match it.
    const std::string path = "/blobs/" + randomToken();
    blobs_[path] = {std::move(bytes), contentType};
    return path;
}

void registerSecondOriginControls(Emulator& emulator, const std::shared_ptr<SecondOrigin>& origin) {
    auto& server = emulator.server();
    server.Get("/__emulator/second-origin", [origin](const httplib::Request&,
                                                     httplib::Response& response) {
        Emulator::sendJson(response, 200,
                           {{"httpUrl", origin->httpUrl()}, {"httpsUrl", origin->httpsUrl()}});
    });

    // Bytes for any test to point a client at: "body" as text or "bodyBase64".
    server.Post("/__emulator/second-origin/blobs", [origin](const httplib::Request& request,
                                                            httplib::Response& response) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        std::optional<std::string> bytes = body->value("body", "");
        // bodyBase64 wins over body when both are given; a failed decoding leaves none and is
        // answered with 400.
        if (body->contains("bodyBase64"))
            bytes = base64Decode(body->value("bodyBase64", ""));
        if (!bytes) {
            Emulator::sendJson(response, 400, {{"message", "bodyBase64 is not base64"}});
            return;
        }
        const std::string path =
            origin->publish(std::make_shared<const std::string>(std::move(*bytes)),
                            body->value("contentType", "application/octet-stream"));
        Emulator::sendJson(response, 200,
                           {{"path", path},
                            {"httpUrl", origin->httpUrl() + path},
                            {"httpsUrl", origin->httpsUrl() + path}});
    });

    server.Get("/__emulator/second-origin/requests",
               [origin](const httplib::Request& request, httplib::Response& response) {
                   // Without a path parameter this is an empty string, which gives the whole log.
                   Emulator::sendJson(response, 200,
                                      origin->requests().matching(request.get_param_value("path")));
               });

    server.Delete("/__emulator/second-origin/requests",
                  [origin](const httplib::Request&, httplib::Response& response) {
                      origin->requests().clear();
                      Emulator::sendJson(response, 200, {{"ok", true}});
                  });
}

} // namespace emulator
