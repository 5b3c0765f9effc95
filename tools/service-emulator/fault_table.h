#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "json.h"

namespace emulator {

// A misbehaviour a test asks for: delay a reply, answer with another status or
// body, redirect, or break the connection mid-reply. Matched by method and path,
// optionally only for one session token or for requests about one address, for a
// number of requests.
struct Fault {
    std::string method; // empty: any
    std::string path;
    std::string token; // empty: any caller
    // The address the request's body names (routes without a session); such a fault
    // answers once the body is read, and only through Emulator::answerFaultFor.
    std::string email;
    int status = 0; // 0: keep the route's own reply
    std::optional<std::string> body;
    std::string contentType = "application/json";
    int delayMs = 0;
    std::string redirectTo;
    bool dropConnection = false;
    int times = 1; // negative: until cleared
};

class FaultTable {
public:
    void add(Fault fault);
    void clear();
    // Takes one use of the first fault that matches; an empty email takes only faults
    // that name none.
    std::optional<Fault> take(const std::string& method, const std::string& path,
                              const std::string& token, const std::string& email = {});

    static Fault fromJson(const Json& json);

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

} // namespace emulator
