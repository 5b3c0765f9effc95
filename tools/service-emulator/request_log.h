#pragma once

#include <deque>
#include <mutex>

#include "json.h"

namespace emulator {

// The last requests received, so tests can check what the client really sent
// (headers, bodies) over the wire.
class RequestLog {
public:
    void record(Json entry);
    Json matching(const std::string& path) const;
    void clear();

private:
    static constexpr size_t kCapacity = 2000;
    mutable std::mutex mutex_;
    std::deque<Json> entries_;
};

} // namespace emulator
