/*
 * Keeps an ordered list of misbehaviours that matching requests use up. fromJson builds a Fault
 * from a JSON description, add queues it, and take hands out the first match; one mutex covers
 * search and count, so two concurrent requests cannot both take the last use.
 */
#include "fault_table.h"

#include "emulator_state.h"

namespace emulator {

void FaultTable::add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultTable::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultTable::take(const std::string& method, const std::string& path,
                                      const std::string& token, const std::string& email) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->method.empty() && it->method != method)
            continue;
        if (it->path != path)
            continue;
        if (!it->token.empty() && it->token != token)
            continue;
        // Unlike method and token, an empty email is no wildcard; fromJson stores it in lower case
        // and the comparison is exact.
        if (it->email != email)
            continue;
        // Copied before the count changes, because erase destroys the entry. With times 2 the
        // first match leaves 1 and the second erases it; zero or less stays.
        Fault taken = *it;
        if (it->times > 0 && --it->times == 0)
            faults_.erase(it);
        return taken;
    }
    return std::nullopt;
}

Fault FaultTable::fromJson(const Json& json) {
    Fault fault;
    fault.method = json.value("method", "");
    fault.path = json.value("path", "");
    fault.token = json.value("token", "");
    fault.email = lowerCase(json.value("email", ""));
    fault.status = json.value("status", 0);
    if (json.contains("body")) {
        const auto& body = json["body"];
        fault.body = body.is_string() ? body.get<std::string>() : body.dump();
    }
    fault.contentType = json.value("contentType", "application/json");
    fault.delayMs = json.value("delayMs", 0);
    fault.redirectTo = json.value("redirectTo", "");
    fault.dropConnection = json.value("dropConnection", false);
    fault.times = json.value("times", 1);
    return fault;
}

} // namespace emulator
