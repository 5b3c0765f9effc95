#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <QList>
#include <QString>

#include "json.h"
#include "message_mover.h"

namespace emulator {

// How a job runs: how many reads of its state it stays queued ("pending"), then running
// ("processing"), and how it ends. A read is a request of the job's state or of its undo.
struct MoveJobScript {
    enum class Outcome { Completed, Failed, Never };

    int pendingPolls = 0;
    int processingPolls = 1;
    Outcome outcome = Outcome::Completed;

    // None, with the reason, when the description is not one.
    static std::optional<MoveJobScript> fromJson(const Json& json, std::string& error);
    Json toJson() const;
};

struct MoveJob {
    enum class Kind { Move, Delete, Undo };

    long long id = 0;
    std::string email;
    Kind kind = Kind::Move;
    QString sourcePath;
    QString targetPath;
    QList<quint32> uids;
    bool continueMove = false;
    bool moveExistingMessages = false;
    bool releaseSpam = false;
    MoveJobScript script;
    int reads = 0;
    // "pending", "processing", "completed", "failed", or "cancelled" (undone before it ran).
    std::string status = "pending";
    QList<MovedMessage> moved;
    long long undoJobId = 0;
    long long undoes = 0;

    bool isRunning() const { return status == "pending" || status == "processing"; }
    Json toJson() const;
};

// The service's move jobs of all accounts. Each account's jobs are only ever advanced by
// that account's work on the mail thread, one at a time; tests may change their scripts
// from any thread.
class MoveJobTable {
public:
    // Gives the job an id and the account's next script.
    MoveJob create(MoveJob job);
    std::optional<MoveJob> find(long long id, const std::string& email);

    struct Step {
        MoveJob job;
        // The job has reached a good end: carry it out, then finish() it.
        bool carryOut = false;
    };
    // One read of the job.
    std::optional<Step> step(long long id, const std::string& email);
    void finish(long long id, QList<MovedMessage> moved);
    void fail(long long id);
    // A job that has not started is cancelled; gives whether it was.
    bool cancel(long long id);
    void linkUndo(long long id, long long undoJobId);

    // Scripts for the account's next jobs, in order, then the default for the rest.
    void setScripts(const std::string& email, std::optional<MoveJobScript> fallback,
                    std::deque<MoveJobScript> next);
    // A new script for a job, counted from its next read; false when there is no such job.
    bool rescript(long long id, const std::string& email, MoveJobScript script);
    Json describe(const std::string& email);

private:
    struct Scripts {
        MoveJobScript fallback;
        std::deque<MoveJobScript> next;
    };

    std::mutex m_mutex;
    long long m_lastId = 0;
    std::map<long long, MoveJob> m_jobs;
    std::map<std::string, Scripts> m_scripts;
};

} // namespace emulator
