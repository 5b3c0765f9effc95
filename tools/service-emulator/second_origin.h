#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include <httplib.h>

#include "json.h"
#include "request_log.h"

namespace emulator {

class Emulator;

// Another origin on loopback, over HTTP and HTTPS, standing in for the storage host that
// file addresses may point to. It serves the bytes published on it and records the
// headers of every request, so tests can see what a client sent there (an
// Authorization header must never arrive).
class SecondOrigin {
public:
    SecondOrigin(const std::string& host, const std::string& certFile, const std::string& keyFile);
    ~SecondOrigin();

    std::string httpUrl() const { return httpUrl_; }
    std::string httpsUrl() const { return httpsUrl_; }
    // Serves the bytes under a fresh path, which it gives.
    std::string publish(std::shared_ptr<const std::string> bytes, const std::string& contentType);
    RequestLog& requests() { return requests_; }

private:
    struct Blob {
        std::shared_ptr<const std::string> bytes;
        std::string contentType;
    };

    void serve(httplib::Server& server, const std::string& scheme);
    std::string listen(httplib::Server& server, const std::string& host, const std::string& scheme,
                       std::thread& thread);

    httplib::Server http_;
    httplib::SSLServer https_;
    std::thread httpThread_;
    std::thread httpsThread_;
    std::string httpUrl_;
    std::string httpsUrl_;
    std::mutex mutex_;
    std::unordered_map<std::string, Blob> blobs_;
    RequestLog requests_;
};

// The controls of the second origin under /__emulator/second-origin.
void registerSecondOriginControls(Emulator& emulator, const std::shared_ptr<SecondOrigin>& origin);

} // namespace emulator
