/*
 * Streams the NDJSON reply to one sign-up, shaped by a plan read from JSON. The constructor lays
 * the whole reply out in one string and notes where its lines begin; write() then cuts it at those
 * starts and at the plan's byte offsets, and sends the pieces with pauses between. Creating the
 * mailbox and waiting for its login hang on two line numbers set in the constructor, which stay
 * unset when the plan brings its own lines.
 */
#include "signup_stream.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace emulator {

namespace {

struct Step {
    const char* key;
    const char* title;
    const char* description;
};

// The service's own step texts; the client's translation table knows them.
constexpr Step kSteps[] = {
    {"account", "대표 계정 생성", "가입 정보와 기본 메일함 구조를 먼저 저장합니다."},
    {"domain", "도메인 등록", "메일 서버에 도메인을 연결할 준비를 진행합니다."},
    {"mailbox", "대표 메일 생성", "대표 메일 계정과 로그인 인증값을 준비합니다."},
    {"dns", "DNS 보안값 준비", "MX, SPF, DKIM, DMARC 연결값을 완성합니다."},
    {"welcome", "초기 메일함 정리", "환영 메일과 첫 받은메일함 동기화를 마무리합니다."},
};
// The mailbox exists before its step reports "complete".
constexpr size_t kCreateBeforeLine = 5;
// Dovecot looks at its users file at most once a second: "complete" waits until a
// login that follows it finds the new user.
constexpr auto kUsersFileSettle = std::chrono::milliseconds(1200);

// A negative, fractional or text value counts as absent, just like a missing key.
std::optional<size_t> optionalSize(const Json& json, const char* key) {
    if (!json.contains(key) || !json[key].is_number_unsigned())
        return std::nullopt;
    return json[key].get<size_t>();
}

std::string errorLine(const std::optional<std::string>& message) {
    Json line = {{"type", "error"}};
    if (message)
        line["message"] = *message;
    return line.dump();
}

} // namespace

SignUpStreamPlan SignUpStreamPlan::fromJson(const Json& json) {
    SignUpStreamPlan plan;
    plan.lineDelayMs = json.value("lineDelayMs", plan.lineDelayMs);
    plan.lineEnding = json.value("lineEnding", plan.lineEnding);
    plan.finalLineEnding = json.value("finalLineEnding", plan.finalLineEnding);
    plan.chunkBytes = json.value("chunkBytes", plan.chunkBytes);
    if (json.contains("chunkAt"))
        plan.chunkAt = json["chunkAt"].get<std::vector<size_t>>();
    plan.chunkDelayMs = json.value("chunkDelayMs", plan.chunkDelayMs);
    plan.stallAfterBytes = optionalSize(json, "stallAfterBytes");
    plan.stallMs = json.value("stallMs", plan.stallMs);
    plan.dropAfterBytes = optionalSize(json, "dropAfterBytes");
    if (json.contains("error")) {
        plan.errorAfterLines = json["error"].value("afterLines", size_t(0));
        if (json["error"].contains("message"))
            plan.errorMessage = json["error"]["message"].get<std::string>();
    }
    plan.endAfterLines = optionalSize(json, "endAfterLines");
    if (json.contains("lines")) {
        std::vector<std::string> lines;
        // Strings go in raw, so a plan can send text that is not JSON.
        for (const auto& line : json["lines"])
            lines.push_back(line.is_string() ? line.get<std::string>() : line.dump());
        plan.lines = std::move(lines);
    }
    return plan;
}

SignUpStream::SignUpStream(SignUpStreamPlan plan, const std::string& address)
    : plan_(std::move(plan)) {
    std::vector<std::string> lines;
    if (plan_.lines) {
        lines = *plan_.lines;
    } else {
        for (const Step& step : kSteps) {
            for (const char* status : {"running", "complete"}) {
                lines.push_back(Json({{"type", "progress"},
                                      {"step", step.key},
                                      {"title", step.title},
                                      {"description", step.description},
                                      {"status", status}})
                                    .dump());
            }
        }
        lines.push_back(Json({{"type", "complete"}, {"email", address}}).dump());
        // An error replaces the rest, "complete" included: of the 11 lines at most 10 stay,
        // however large the count. endAfterLines matters only without an error, and only an uncut
        // reply gets a terminalLine_.
        if (plan_.errorAfterLines) {
            lines.resize(std::min(*plan_.errorAfterLines, lines.size() - 1));
            lines.push_back(errorLine(plan_.errorMessage));
        } else if (plan_.endAfterLines && *plan_.endAfterLines < lines.size()) {
            lines.resize(*plan_.endAfterLines);
        } else {
            terminalLine_ = lines.size() - 1;
        }
        if (lines.size() > kCreateBeforeLine &&
            lines[kCreateBeforeLine].find("\"progress\"") != std::string::npos)
            createBeforeLine_ = kCreateBeforeLine;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        lineStarts_.push_back(body_.size());
        body_ += lines[i];
        if (i + 1 < lines.size() || plan_.finalLineEnding)
            body_ += plan_.lineEnding;
    }
}

// The set sorts the offsets and merges duplicates; 0 goes in so that points.back() exists even for
// an empty body. Offsets past the end are left out, so a stall or drop there never happens. With
// chunkBytes 10, a 25-byte body is cut at 0, 10, 20 and 25, besides its line starts.
std::vector<size_t> SignUpStream::cutPoints() const {
    std::set<size_t> cuts(lineStarts_.begin(), lineStarts_.end());
    for (size_t at : plan_.chunkAt)
        cuts.insert(at);
    for (size_t at = plan_.chunkBytes; plan_.chunkBytes > 0 && at < body_.size();
         at += plan_.chunkBytes)
        cuts.insert(at);
    for (const auto& at : {plan_.stallAfterBytes, plan_.dropAfterBytes}) {
        if (at)
            cuts.insert(*at);
    }
    cuts.insert(0);
    std::vector<size_t> points;
    for (size_t at : cuts) {
        if (at <= body_.size())
            points.push_back(at);
    }
    if (points.back() != body_.size())
        points.push_back(body_.size());
    return points;
}

bool SignUpStream::write(httplib::DataSink& sink, const Sleep& sleep,
                         const CreateAccount& createAccount) {
    if (!writeBody(sink, sleep, createAccount))
        return false;
    sink.done();
    return true;
}

bool SignUpStream::writeBody(httplib::DataSink& sink, const Sleep& sleep,
                             const CreateAccount& createAccount) {
    const std::vector<size_t> points = cutPoints();
    std::optional<std::chrono::steady_clock::time_point> createdAt;
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t at = points[i];
        const auto line = std::find(lineStarts_.begin(), lineStarts_.end(), at);
        const size_t lineIndex = size_t(line - lineStarts_.begin());
        const bool startsLine = line != lineStarts_.end() && at < body_.size();
        // The first line goes out at once; cuts inside a line, and the end of the body, wait
        // chunkDelayMs.
        const int pause = !startsLine ? plan_.chunkDelayMs : lineIndex > 0 ? plan_.lineDelayMs : 0;
        if (pause > 0 && !sleep(pause))
            return false;
        // Runs before the stall, drop and write at this offset, so the mailbox exists even if the
        // line never arrives.
        if (startsLine && lineIndex == createBeforeLine_) {
            if (auto failure = createAccount()) {
                // The rest is not sent: the reply ends with the error.
                const std::string text = errorLine(*failure) + "\n";
                // A successful write gives true, so write() still ends the reply with done().
                return sink.write(text.data(), text.size());
            }
            createdAt = std::chrono::steady_clock::now();
        }
        // Five line pauses lie between creation and this line: at 100 ms each, about 700 of the
        // 1200 ms are left to wait; at the default 250 ms none are.
        if (startsLine && lineIndex == terminalLine_ && createdAt) {
            const auto left = *createdAt + kUsersFileSettle - std::chrono::steady_clock::now();
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
            if (wait > 0 && !sleep(int(wait)))
                return false;
        }
        if (at == plan_.stallAfterBytes && !sleep(plan_.stallMs))
            return false;
        if (at == plan_.dropAfterBytes)
            return false;
        // The last point is the body's end, with nothing to write, though a stall or drop can
        // still fall on it.
        if (i + 1 < points.size() && !sink.write(body_.data() + at, points[i + 1] - at))
            return false;
    }
    return true;
}

} // namespace emulator
