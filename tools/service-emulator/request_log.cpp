/*
 * Keeps request entries in arrival order under one mutex, dropping the oldest beyond kCapacity.
 */
#include "request_log.h"

namespace emulator {

void RequestLog::record(Json entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > kCapacity)
        entries_.pop_front();
}

Json RequestLog::matching(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // The entries are copied, so the result stays valid after the lock is released.
    Json list = Json::array();
    for (const auto& entry : entries_) {
        // An empty path matches every entry.
        if (path.empty() || entry["path"] == path)
            list.push_back(entry);
    }
    return list;
}

void RequestLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace emulator
