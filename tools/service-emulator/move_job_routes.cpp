// Server-side moves: a move request queues a job, whose state the client polls and which
// it may undo. Jobs run at the pace their script sets; the messages move on the mail
// server when a job reaches its good end.
#include <iostream>

#include "emulator.h"
#include "mail/imap/imap_client.h"
#include "mailbox_directory.h"
#include "request_values.h"
#include "route_error.h"

namespace emulator {

namespace {

constexpr char kNoFolder[] = "메일함을 찾지 못했습니다.";
constexpr char kNoJob[] = "메일 작업을 찾지 못했습니다.";

// The checked body of a move request. An object from fromJson has at least one UID and two folder
// names that are not empty; whether the folders exist is left to queueMove.
struct MoveRequest {
    QList<quint32> uids;
    QString sourceFolder;
    QString targetFolder;
    bool continueMove = false;
    bool moveExistingMessages = false;
    bool releaseSpam = false;

    static MoveRequest fromJson(const Json& body) {
        MoveRequest move;
        const Json uids = body.value("remoteUids", Json());
        if (!uids.is_array() || uids.empty())
            throw RouteError(400, "이동할 메일을 선택해주세요.");
        for (const Json& uid : uids) {
            // The integer test comes first because get would throw on a string. The range is
            // checked before narrowing to 32 bits, where 4294967296 would turn into 0.
            if (!uid.is_number_integer() || uid.get<long long>() < 1 ||
                uid.get<long long>() > 0xFFFFFFFFLL)
                throw RouteError(400, "메일 식별 정보를 확인하지 못했습니다.");
            move.uids.append(quint32(uid.get<long long>()));
        }
        move.sourceFolder = QString::fromStdString(body.value("sourceFolder", ""));
        move.targetFolder = QString::fromStdString(body.value("targetFolder", ""));
        if (move.sourceFolder.isEmpty() || move.targetFolder.isEmpty())
            throw RouteError(400, kNoFolder);
        // Comparing with a JSON true accepts only that value: a missing key, a 1 or the string
        // "true" all count as false and raise no error.
        move.continueMove = body.value("continueMove", Json(false)) == Json(true);
        move.moveExistingMessages = body.value("moveExistingMessages", Json(false)) == Json(true);
        move.releaseSpam = body.value("releaseSpam", Json(false)) == Json(true);
        return move;
    }
};

// Only resolves the folders and queues the job; the messages stay where they are until enough
// polls have come in. The one change on the server made here is creating a missing target mailbox.
QCoro::Task<Json> queueMove(MailboxSession& session, MailboxService& service, std::string email,
                            MoveRequest move) {
    mail::imap::ImapClient* client = co_await session.client();
    const AccountMailbox account = service.state().copy(email);
    const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
    const std::optional<WebFolder> source = directory.resolve(move.sourceFolder);
    std::optional<WebFolder> target = directory.resolve(move.targetFolder);
    // The source must already have a mailbox, since messages are to be taken from it. The target
    // may be without one, as it is created below.
    if (!source || source->path.isEmpty() || !target)
        throw RouteError(404, kNoFolder);
    if (target->path.isEmpty()) {
        // A folder that only the service knew gets its mailbox with the first mail in it.
        const QString name = target->name;
        // Creation comes before the folder leaves webOnlyFolders, so an exception here keeps the
        // folder known to the service.
        co_await client->createMailbox(name);
        target->path = name;
        service.state().with(email, [&](AccountMailbox& mailbox) {
            std::erase_if(mailbox.webOnlyFolders, [&](const auto& each) {
                return QString::fromStdString(each.name).compare(name, Qt::CaseInsensitive) == 0;
            });
        });
    }
    MoveJob job;
    job.email = email;
    // Moving from trash to trash is how a client asks for permanent deletion. Such a job cannot be
    // undone later.
    const bool permanent = source->systemName == QLatin1String("trash") &&
                           target->systemName == QLatin1String("trash");
    job.kind = permanent ? MoveJob::Kind::Delete : MoveJob::Kind::Move;
    job.sourcePath = source->path;
    job.targetPath = target->path;
    job.uids = move.uids;
    job.continueMove = move.continueMove;
    // Existing mail of the senders is included only together with continueMove. A request with
    // moveExistingMessages alone moves just the UIDs it names.
    job.moveExistingMessages = move.continueMove && move.moveExistingMessages;
    job.releaseSpam = move.releaseSpam;
    // The table sets the id on its own copy, so the id must be read from the returned job; the
    // local one never gets it.
    const MoveJob queued = service.jobs().create(job);
    if (move.continueMove) {
        // Later mail of these senders follows the rule; the emulator only keeps it.
        service.state().with(email, [&](AccountMailbox& mailbox) {
            // The rule keeps the folder names as the client sent them, not the resolved mailbox
            // paths, and the flag as it was worked out for the job.
            mailbox.senderRules.push_back({{"jobId", queued.id},
                                           {"sourceFolder", move.sourceFolder.toStdString()},
                                           {"targetFolder", move.targetFolder.toStdString()},
                                           {"moveExistingMessages", job.moveExistingMessages}});
        });
    }
    co_return Json{{"queued", true}, {"jobId", queued.id}};
}

// Moves the job's messages on the mail server. A job that finds none of them fails.
QCoro::Task<void> carryOut(MailboxSession& session, MoveJobTable& jobs, MoveJob job) {
    // Each way through the try block ends in finish or fail. A mail error is caught here too, so
    // the poll that started the work still gets an answer, with the job shown as failed.
    try {
        mail::imap::ImapClient* client = co_await session.client();
        QList<MovedMessage> moved;
        bool done = false;
        if (job.kind == MoveJob::Kind::Delete) {
            const int deleted =
                co_await MessageMover::deleteForever(*client, job.sourcePath, job.uids);
            done = deleted > 0;
        } else if (job.kind == MoveJob::Kind::Undo) {
            // An undo job holds only the id of the job it reverses. The UIDs come from that job's
            // record of where its messages went, which finish stored.
            const std::optional<MoveJob> original = jobs.find(job.undoes, job.email);
            if (original) {
                const QList<MovedMessage> earlier = original->moved;
                moved = co_await MessageMover::moveBack(*client, job.sourcePath, earlier,
                                                        job.targetPath);
            }
            // Also false when the original was not found or recorded no moved messages, so the
            // undo then fails.
            done = !moved.isEmpty();
        } else {
            QList<quint32> uids = job.uids;
            // Senders are looked up now and not when the job was queued, so mail that arrived in
            // between is included.
            if (job.moveExistingMessages)
                uids = co_await MessageMover::fromSameSenders(*client, job.sourcePath, uids);
            moved = co_await MessageMover::move(*client, job.sourcePath, uids, job.targetPath);
            done = !moved.isEmpty();
        }
        // A deletion finishes with an empty moved list, as there is nothing to bring back.
        if (done)
            jobs.finish(job.id, moved);
        else
            jobs.fail(job.id);
    } catch (const mail::MailError& error) {
        std::cerr << "mailbox: move job " << job.id << " failed: " << error.what() << std::endl;
        jobs.fail(job.id);
        // Only an error of kind Server leaves the session as it is; after the other kinds it is
        // reset.
        if (error.kind() != mail::ErrorKind::Server)
            session.reset();
    }
}

// One read of the job, carrying it out when it reaches its good end.
QCoro::Task<MoveJob> advance(MailboxSession& session, MoveJobTable& jobs, long long id,
                             std::string email) {
    // The step gives back a copy of the job and has released the table's lock by the time it
    // returns, so other requests are not held up while the mail server works.
    const std::optional<MoveJobTable::Step> step = jobs.step(id, email);
    // An unknown id and a job of another account get the same answer.
    if (!step)
        throw RouteError(404, kNoJob);
    if (step->carryOut) {
        const MoveJob job = step->job;
        co_await carryOut(session, jobs, job);
    }
    // Read again because carryOut changed the status in the table, and the copy in step is out of
    // date. The table does not erase jobs, so the one found above is still there.
    co_return *jobs.find(id, email);
}

QCoro::Task<Json> readJob(MailboxSession& session, MailboxService& service, std::string email,
                          long long id) {
    // Reading is what drives a job: each poll counts one step of the script, and the last one does
    // the move before it answers. A job that nobody polls does not progress.
    const MoveJob job = co_await advance(session, service.jobs(), id, email);
    co_return Json{{"job", {{"id", job.id}, {"status", job.status}}}};
}

// Answers with retry and a list of undo job ids. Retry true means the job is still under way and
// the client should ask again; false with an empty list means there is nothing to wait for.
QCoro::Task<Json> undoJob(MailboxSession& session, MailboxService& service, std::string email,
                          long long id, QString restoreFolder) {
    MoveJobTable& jobs = service.jobs();
    const std::optional<MoveJob> found = jobs.find(id, email);
    if (!found)
        throw RouteError(404, kNoJob);
    if (found->kind == MoveJob::Kind::Delete)
        throw RouteError(409, "영구 삭제한 메일은 되돌릴 수 없습니다.");
    if (found->kind == MoveJob::Kind::Undo)
        throw RouteError(409, "실행 취소한 작업은 다시 되돌릴 수 없습니다.");
    const Json none = Json::array();
    // A repeated undo gets the id of the undo job already queued, so the messages are not brought
    // back twice.
    if (found->undoJobId != 0)
        co_return Json{{"retry", false}, {"jobIds", Json::array({found->undoJobId})}};
    // A job that has not started is simply dropped.
    if (jobs.cancel(id))
        co_return Json{{"retry", false}, {"jobIds", none}};
    // The job is past pending, so this counts as a read and may itself complete it. With
    // pendingPolls 0 and processingPolls 1, one poll leaves it processing; the undo is then the
    // second read, which moves the messages and goes on to queue their return.
    const MoveJob job = co_await advance(session, jobs, id, email);
    if (job.isRunning())
        co_return Json{{"retry", true}, {"jobIds", none}};
    // A failed or cancelled job has no completed move to reverse, so no undo job is made.
    if (job.status != "completed")
        co_return Json{{"retry", false}, {"jobIds", none}};

    // Without a folder in the request, the messages go back to where the job took them from.
    QString restorePath = job.sourcePath;
    if (!restoreFolder.isEmpty()) {
        mail::imap::ImapClient* client = co_await session.client();
        const AccountMailbox account = service.state().copy(email);
        const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
        const std::optional<WebFolder> restore = directory.resolve(restoreFolder);
        // Unlike the target of a move, a restore folder must already have a mailbox on the server;
        // none is created here.
        if (!restore || restore->path.isEmpty())
            throw RouteError(404, kNoFolder);
        restorePath = restore->path;
    }
    MoveJob undo;
    undo.email = email;
    undo.kind = MoveJob::Kind::Undo;
    // The paths are swapped: the undo starts from where the original put the messages.
    undo.sourcePath = job.targetPath;
    undo.targetPath = restorePath;
    undo.undoes = id;
    const MoveJob queued = jobs.create(undo);
    // Possible only after create has given the undo its id. From here on, further undo requests
    // stop at the undoJobId check above.
    jobs.linkUndo(id, queued.id);
    co_return Json{{"retry", false}, {"jobIds", Json::array({queued.id})}};
}

long long jobIdOf(const httplib::Request& request) {
    // The route accepts any path segment as the id, so text that is no number and numbers beyond
    // the limit end here as an unknown job.
    const auto id = positiveNumber(request.matches[1].str(), 1'000'000'000'000LL);
    if (!id)
        throw RouteError(404, kNoJob);
    return *id;
}

} // namespace

// Each route works in two stages. The outer callback reads and checks the request, so bad input is
// refused before any mailbox work; the callback it returns starts the coroutine on the session.
void registerMoveJobRoutes(Emulator& emulator) {
    auto& server = emulator.server();
    MailboxService& service = emulator.mailbox();

    server.Post("/api/mailbox/move", [&emulator, &service](const httplib::Request& request,
                                                           httplib::Response& response) {
        serveMailboxRequest(emulator, request, response, [&](const Account& account) {
            const MoveRequest move = MoveRequest::fromJson(requestBody(request));
            const std::string email = account.email;
            // The values are captured by copy, because this callback outlives the locals of the
            // one that returns it. Only the service is held by reference.
            return [&service, email, move](MailboxSession& session) {
                return queueMove(session, service, email, move);
            };
        });
    });

    server.Get(R"(/api/mailbox/move-jobs/([^/]+))",
               [&emulator, &service](const httplib::Request& request, httplib::Response& response) {
                   serveMailboxRequest(emulator, request, response, [&](const Account& account) {
                       const long long id = jobIdOf(request);
                       const std::string email = account.email;
                       return [&service, email, id](MailboxSession& session) {
                           return readJob(session, service, email, id);
                       };
                   });
               });

    server.Post(
        R"(/api/mailbox/move-jobs/([^/]+)/undo)",
        [&emulator, &service](const httplib::Request& request, httplib::Response& response) {
            serveMailboxRequest(emulator, request, response, [&](const Account& account) {
                const long long id = jobIdOf(request);
                const Json body = requestBody(request);
                // A missing restoreFolder becomes an empty string, which undoJob takes as the
                // original source folder.
                const QString restore = QString::fromStdString(body.value("restoreFolder", ""));
                const std::string email = account.email;
                return [&service, email, id, restore](MailboxSession& session) {
                    return undoJob(session, service, email, id, restore);
                };
            });
        });
}

} // namespace emulator
