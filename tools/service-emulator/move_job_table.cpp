/*
 * Keeps the move jobs in memory and decides which state each poll sees, by counting reads against
 * a script and not by the clock. A job gets its id and script on creation, and each step then
 * moves it along. When the script reaches its good end, the caller is told to do the work and
 * reports back with finish or fail. One mutex guards jobs and scripts alike, and jobs are handed
 * out as copies, so changes must go through the table.
 */
#include "move_job_table.h"

namespace emulator {

namespace {

// These are the same words that fromJson accepts, so a script written by toJson can be read back.
// The return after the switch covers values outside the enumeration.
const char* outcomeName(MoveJobScript::Outcome outcome) {
    switch (outcome) {
    case MoveJobScript::Outcome::Completed:
        return "completed";
    case MoveJobScript::Outcome::Failed:
        return "failed";
    case MoveJobScript::Outcome::Never:
        return "never";
    }
    return "completed";
}

const char* kindName(MoveJob::Kind kind) {
    switch (kind) {
    case MoveJob::Kind::Move:
        return "move";
    case MoveJob::Kind::Delete:
        return "delete";
    case MoveJob::Kind::Undo:
        return "undo";
    }
    return "move";
}

} // namespace

// Gives no script and sets error when the input is refused; on success error is left untouched.
std::optional<MoveJobScript> MoveJobScript::fromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a job script is an object";
        return std::nullopt;
    }
    MoveJobScript script;
    for (const char* key : {"pendingPolls", "processingPolls"}) {
        // The type is tested before get, which would throw on a string. An absent key is allowed
        // and keeps the default.
        if (json.contains(key) && (!json[key].is_number_integer() || json[key].get<int>() < 0)) {
            error = std::string(key) + " is a count from 0";
            return std::nullopt;
        }
    }
    script.pendingPolls = json.value("pendingPolls", script.pendingPolls);
    script.processingPolls = json.value("processingPolls", script.processingPolls);
    const std::string outcome = json.value("outcome", std::string("completed"));
    if (outcome == "completed")
        script.outcome = Outcome::Completed;
    else if (outcome == "failed")
        script.outcome = Outcome::Failed;
    else if (outcome == "never")
        script.outcome = Outcome::Never;
    else {
        error = "outcome is completed, failed or never";
        return std::nullopt;
    }
    return script;
}

Json MoveJobScript::toJson() const {
    return {{"pendingPolls", pendingPolls},
            {"processingPolls", processingPolls},
            {"outcome", outcomeName(outcome)}};
}

Json MoveJob::toJson() const {
    Json moves = Json::array();
    // A "to" of 0 means that the message's copy in the target could not be identified.
    for (const MovedMessage& each : moved)
        moves.push_back({{"from", each.sourceUid}, {"to", each.targetUid}});
    Json remoteUids = Json::array();
    for (quint32 uid : uids)
        remoteUids.push_back(uid);
    return {{"id", id},
            {"kind", kindName(kind)},
            {"status", status},
            {"sourcePath", sourcePath.toStdString()},
            {"targetPath", targetPath.toStdString()},
            {"remoteUids", remoteUids},
            {"continueMove", continueMove},
            {"moveExistingMessages", moveExistingMessages},
            {"releaseSpam", releaseSpam},
            {"reads", reads},
            {"script", script.toJson()},
            {"moved", moves},
            {"undoJobId", undoJobId},
            {"undoes", undoes}};
}

MoveJob MoveJobTable::create(MoveJob job) {
    std::lock_guard lock(m_mutex);
    // Creates an entry with default scripts for an account seen for the first time.
    Scripts& scripts = m_scripts[job.email];
    // Queued scripts are used up one per job, before the fallback. With two queued, the first two
    // jobs take them in order and the third gets the fallback. Undo jobs are created here too and
    // take one as well.
    if (!scripts.next.empty()) {
        job.script = scripts.next.front();
        scripts.next.pop_front();
    } else {
        job.script = scripts.fallback;
    }
    job.id = ++m_lastId;
    job.status = "pending";
    m_jobs[job.id] = job;
    return job;
}

std::optional<MoveJob> MoveJobTable::find(long long id, const std::string& email) {
    std::lock_guard lock(m_mutex);
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end() || it->second.email != email)
        return std::nullopt;
    return it->second;
}

std::optional<MoveJobTable::Step> MoveJobTable::step(long long id, const std::string& email) {
    std::lock_guard lock(m_mutex);
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end() || it->second.email != email)
        return std::nullopt;
    MoveJob& job = it->second;
    // A job that has ended is returned as it is, and the read is not counted.
    if (!job.isRunning())
        return Step{job};
    ++job.reads;
    const MoveJobScript& script = job.script;
    bool carryOut = false;
    // With pendingPolls 1 and processingPolls 2, read 1 shows pending, reads 2 and 3 show
    // processing, and read 4 brings the outcome. With Never, read 4 and all later ones stay at
    // processing.
    if (job.reads <= script.pendingPolls) {
        job.status = "pending";
    } else if (job.reads <= script.pendingPolls + script.processingPolls ||
               script.outcome == MoveJobScript::Outcome::Never) {
        job.status = "processing";
    } else if (script.outcome == MoveJobScript::Outcome::Failed) {
        // A scripted failure ends the job without asking for any work, so the messages stay where
        // they are.
        job.status = "failed";
    } else {
        // Not yet completed: the move is still to be done, and its real result comes through
        // finish or fail.
        job.status = "processing";
        carryOut = true;
    }
    return Step{job, carryOut};
}

void MoveJobTable::finish(long long id, QList<MovedMessage> moved) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_jobs.find(id); it != m_jobs.end()) {
        it->second.status = "completed";
        // Kept for a later undo, which needs the target UIDs and the former flags.
        it->second.moved = std::move(moved);
    }
}

void MoveJobTable::fail(long long id) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_jobs.find(id); it != m_jobs.end())
        it->second.status = "failed";
}

bool MoveJobTable::cancel(long long id) {
    std::lock_guard lock(m_mutex);
    const auto it = m_jobs.find(id);
    // Test and change happen under one lock, so no step can start the job between them. A job that
    // was polled but is still within its pendingPolls can be cancelled too.
    if (it == m_jobs.end() || it->second.status != "pending")
        return false;
    it->second.status = "cancelled";
    return true;
}

void MoveJobTable::linkUndo(long long id, long long undoJobId) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_jobs.find(id); it != m_jobs.end())
        it->second.undoJobId = undoJobId;
}

void MoveJobTable::setScripts(const std::string& email, std::optional<MoveJobScript> fallback,
                              std::deque<MoveJobScript> next) {
    std::lock_guard lock(m_mutex);
    Scripts& scripts = m_scripts[email];
    // No fallback given means the present one stays, whereas the queue is always replaced, and an
    // empty one clears it. Jobs already created keep the script copied into them.
    if (fallback)
        scripts.fallback = *fallback;
    scripts.next = std::move(next);
}

bool MoveJobTable::rescript(long long id, const std::string& email, MoveJobScript script) {
    std::lock_guard lock(m_mutex);
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end() || it->second.email != email)
        return false;
    it->second.script = script;
    // The new script is counted from its own start. The status is not touched, so a job that has
    // ended does not run again.
    it->second.reads = 0;
    return true;
}

Json MoveJobTable::describe(const std::string& email) {
    std::lock_guard lock(m_mutex);
    Json jobs = Json::array();
    for (const auto& [id, job] : m_jobs) {
        if (job.email == email)
            jobs.push_back(job.toJson());
    }
    return jobs;
}

} // namespace emulator
