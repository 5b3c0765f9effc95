#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "json.h"

namespace emulator {

// How one sign-up reply streams, as a test asks for it (README, "Sign-up stream plans").
struct SignUpStreamPlan {
    int lineDelayMs = 250;
    std::string lineEnding = "\n";
    bool finalLineEnding = true;
    size_t chunkBytes = 0; // 0: one write per line
    std::vector<size_t> chunkAt;
    int chunkDelayMs = 10;
    std::optional<size_t> stallAfterBytes;
    int stallMs = 30000;
    std::optional<size_t> dropAfterBytes;
    std::optional<size_t> errorAfterLines;
    std::optional<std::string> errorMessage;
    std::optional<size_t> endAfterLines;
    std::optional<std::vector<std::string>> lines; // sent as they are; creates nothing

    static SignUpStreamPlan fromJson(const Json& json);
};

// The NDJSON reply of one sign-up: progress lines, the mailbox made at its step, then
// "complete". The whole text is laid out first, so a plan's byte offsets fall where the
// test meant them.
class SignUpStream {
public:
    // Makes the mailbox; a text is the error message when it cannot.
    using CreateAccount = std::function<std::optional<std::string>()>;
    using Sleep = std::function<bool(int milliseconds)>;

    SignUpStream(SignUpStreamPlan plan, const std::string& address);

    // Writes the reply; false when it breaks off (by plan, or the client went away).
    bool write(httplib::DataSink& sink, const Sleep& sleep, const CreateAccount& createAccount);

private:
    bool writeBody(httplib::DataSink& sink, const Sleep& sleep, const CreateAccount& createAccount);
    std::vector<size_t> cutPoints() const;

    SignUpStreamPlan plan_;
    std::string body_;
    std::vector<size_t> lineStarts_;
    std::optional<size_t> createBeforeLine_;
    std::optional<size_t> terminalLine_;
};

} // namespace emulator
