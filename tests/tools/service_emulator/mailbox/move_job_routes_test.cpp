/*
 * Moves mail through the emulator's job routes and checks both the reported job status and the
 * mailbox that results on Dovecot. A move request only queues a job and returns its id; status
 * requests then carry it from pending over processing to its end, so the tests count polls instead
 * of waiting for time to pass. An undo of a finished move queues another job with an id of its
 * own, which has to be polled in the same way. Snapshots of the mailbox taken before and after
 * show what really moved.
 */
#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/mail_server_fixture.h"
#include "support/mailbox_snapshot.h"
#include "support/run_task.h"

using namespace brindle::test;
using Reply = EmulatorControl::JsonReply;

namespace {

QByteArray messageFrom(const QByteArray& sender, const QByteArray& subject) {
    return "From: " + sender + "\r\nTo: someone@brindle.test\r\nSubject: " + subject +
           "\r\nMessage-ID: <" + subject + "@brindle.test>\r\n\r\nBody.\r\n";
}

// An account with three messages in the inbox (UIDs 1 to 3, the first two flagged in
// their own ways) and a folder of its own, signed in to the emulator.
struct MoveFixture {
    EmulatorControl emulator;
    DovecotAccount dovecot = DovecotAccount::create("move-jobs");
    QString token;

    // The order of the appends fixes the UIDs that the tests name. Messages one and three share a
    // sender and two has another, which is what the sender rule test needs. The session is opened
    // last, when the mailbox is complete.
    MoveFixture() {
        append("INBOX", messageFrom("a@brindle.test", "one"), {"\\Seen"});
        append("INBOX", messageFrom("b@brindle.test", "two"), {"\\Flagged", "$Project"});
        append("INBOX", messageFrom("a@brindle.test", "three"));
        runTask(dovecot.client->createMailbox(QStringLiteral("Projects")));
        token = emulator.openSession(dovecot.account.address);
    }

    void append(const QString& mailbox, const QByteArray& message,
                const QList<QByteArray>& flags = {}) {
        runTask(dovecot.client->append(mailbox, message, flags));
    }

    // Returns the reply unchecked, so it also serves for moves that must be refused. Both flags
    // are off by default, which moves just the named UIDs.
    Reply move(const Json& uids, const std::string& source, const std::string& target,
               bool continueMove = false, bool moveExisting = false) {
        return emulator.sendJson("POST", "/api/mailbox/move",
                                 {{"remoteUids", uids},
                                  {"sourceFolder", source},
                                  {"targetFolder", target},
                                  {"continueMove", continueMove},
                                  {"moveExistingMessages", moveExisting},
                                  {"releaseSpam", false}},
                                 token);
    }

    // For moves that must be accepted. A missing job id comes back as 0 instead of throwing.
    long long queue(const Json& uids, const std::string& source, const std::string& target) {
        const Reply reply = move(uids, source, target);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        EXPECT_EQ(reply.body["queued"], true);
        return reply.body.value("jobId", 0LL);
    }

    // One status request, which also takes the job one step further; an extra call changes what
    // later calls see. A missing status becomes an empty string, which equals none of the expected
    // ones.
    std::string poll(long long job) {
        const Reply reply = emulator.sendJson(
            "GET", "/api/mailbox/move-jobs/" + QString::number(job), nullptr, token);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["job"].value("status", "");
    }

    // Collects the status of every step, the first included. With the default script two polls
    // give "processing" and "completed".
    std::vector<std::string> poll(long long job, int times) {
        std::vector<std::string> statuses;
        for (int i = 0; i < times; ++i)
            statuses.push_back(poll(job));
        return statuses;
    }

    // Returns the whole reply, because an undo can end in new job ids, a request to retry or a
    // refusal.
    Reply undo(long long job, const std::string& restoreFolder = "inbox") {
        return emulator.sendJson("POST", "/api/mailbox/move-jobs/" + QString::number(job) + "/undo",
                                 {{"restoreFolder", restoreFolder}}, token);
    }

    MailboxSnapshot snapshot() { return snapshotMailbox(*dovecot.client); }
};

// Snapshot entries consist of the Message-ID and the flags, with "$Project" before "\Flagged"
// whatever the order in which they were set. UIDs are not part of them, so a message that comes
// back under a new UID still compares equal.
const QString kOne = QStringLiteral("<one@brindle.test> \\Seen");
const QString kTwo = QStringLiteral("<two@brindle.test> $Project \\Flagged");
const QString kThree = QStringLiteral("<three@brindle.test>");

} // namespace

TEST(MoveJobs, AMoveAndItsUndoLeaveTheMailServerAsBefore) {
    MoveFixture fixture;
    const MailboxSnapshot before = fixture.snapshot();

    const long long job = fixture.queue({1, 2}, "inbox", "custom__Projects");
    EXPECT_EQ(fixture.poll(job, 2), (std::vector<std::string>{"processing", "completed"}));
    MailboxSnapshot moved = fixture.snapshot();
    EXPECT_EQ(moved["INBOX"], std::multiset<QString>{kThree});
    EXPECT_EQ(moved["Projects"], (std::multiset<QString>{kOne, kTwo})) << "flags travel along";

    // Marks changed in the target do not survive the undo: it restores the state before.
    runTask(fixture.dovecot.client->select(QStringLiteral("Projects")));
    // STORE works on the selected mailbox, hence the select before it. The set runs from 1 to the
    // end and covers both moved messages. "one" already had \Seen, so it is "two" that would come
    // back changed if the undo merely moved the mail.
    runTask(fixture.dovecot.client->store(mail::imap::SequenceSet::from(1),
                                          mail::imap::ImapClient::StoreMode::Add, {"\\Seen"}));

    const Reply undo = fixture.undo(job);
    ASSERT_EQ(undo.status, 200) << undo.body.dump();
    EXPECT_EQ(undo.body["retry"], false);
    ASSERT_EQ(undo.body["jobIds"].size(), 1u);
    // The undo is a job too: the mailbox is back in its old state only after this id has been
    // polled to its end.
    const long long undoJob = undo.body["jobIds"][0].get<long long>();
    EXPECT_EQ(fixture.poll(undoJob, 2), (std::vector<std::string>{"processing", "completed"}));
    EXPECT_EQ(fixture.snapshot(), before);

    EXPECT_EQ(fixture.undo(job).body["jobIds"], Json::array({undoJob}))
        << "a repeated undo request names the same job";
    // An undo job cannot be undone in turn.
    EXPECT_EQ(fixture.undo(undoJob).status, 409);
}

TEST(MoveJobs, ScriptsSetEachJobsPaceAndOutcome) {
    MoveFixture fixture;
    const QString address = fixture.dovecot.account.address;
    struct Case {
        Json script;
        std::vector<std::string> statuses;
        bool moves;
    };
    // In the first case two polls answer "pending", one "processing", and the fourth completes the
    // job; the fifth shows that a finished job stays finished. With no processing polls the first
    // request already reports the failure. An outcome of "never" keeps the job processing beyond
    // its one scripted poll.
    const std::vector<Case> cases = {
        {{{"pendingPolls", 2}, {"processingPolls", 1}},
         {"pending", "pending", "processing", "completed", "completed"},
         true},
        {{{"processingPolls", 0}, {"outcome", "failed"}}, {"failed", "failed"}, false},
        {{{"processingPolls", 1}, {"outcome", "never"}},
         {"processing", "processing", "processing", "processing"},
         false},
    };
    // Every case moves a message of its own, UID 1, 2 and 3 in turn, so a case is not disturbed by
    // the one before. The expected size of Trash grows only where the case really moves mail.
    quint32 uid = 0;
    size_t inTrash = 0;
    for (const Case& each : cases) {
        ++uid;
        inTrash += each.moves ? 1 : 0;
        // The script must be in place before the move is queued, because the next job takes it.
        // The snapshot comes after the polls, since they are what runs the job.
        fixture.emulator.scriptMoveJobs(address, Json::array({each.script}));
        const long long job = fixture.queue({uid}, "inbox", "trash");
        EXPECT_EQ(fixture.poll(job, int(each.statuses.size())), each.statuses)
            << each.script.dump();
        EXPECT_EQ(fixture.snapshot()["Trash"].size(), inTrash) << each.script.dump();
    }

    // A job that would never end, told to finish.
    const long long never = fixture.emulator.mailbox(address)["jobs"].back()["id"];
    // Changes a job that is already queued, found as the last in the list. It has been polled four
    // times, so with zero processing polls the next request ends it. Trash then holds messages one
    // and three; two stayed behind when its job failed.
    fixture.emulator.scriptMoveJob(address, never, {{"processingPolls", 0}});
    EXPECT_EQ(fixture.poll(never), "completed");
    EXPECT_EQ(fixture.snapshot()["Trash"].size(), 2u);
}

TEST(MoveJobs, AnUndoRetriesWhileTheJobRunsAndDropsAJobNotStarted) {
    MoveFixture fixture;
    const QString address = fixture.dovecot.account.address;
    const MailboxSnapshot before = fixture.snapshot();

    // The three processing answers go to one poll and two undo requests, for an undo counts as a
    // step as well. The third undo finds the move completed and queues the reverse job.
    fixture.emulator.scriptMoveJobs(address, Json::array({{{"processingPolls", 3}}}));
    const long long running = fixture.queue({1}, "all", "custom__Projects");
    EXPECT_EQ(fixture.poll(running), "processing");
    EXPECT_EQ(fixture.undo(running).body["retry"], true);
    EXPECT_EQ(fixture.undo(running).body["retry"], true);
    const Reply undone = fixture.undo(running);
    EXPECT_EQ(undone.body["retry"], false) << "the job ended on this request";
    ASSERT_EQ(undone.body["jobIds"].size(), 1u);
    // The script was used up by the first job, so the undo job runs at the default pace and ends
    // on the second poll.
    EXPECT_EQ(fixture.poll(undone.body["jobIds"][0].get<long long>(), 2).back(), "completed");
    EXPECT_EQ(fixture.snapshot(), before);

    // With five pending polls the job has not started when the undo arrives. There is nothing to
    // move back, so no job ids are returned and the job ends as cancelled.
    fixture.emulator.scriptMoveJobs(address, Json::array({{{"pendingPolls", 5}}}));
    const long long queued = fixture.queue({2}, "inbox", "spam");
    const Reply dropped = fixture.undo(queued);
    EXPECT_EQ(dropped.body, Json::parse(R"({"retry": false, "jobIds": []})"));
    EXPECT_EQ(fixture.poll(queued), "cancelled");
    EXPECT_EQ(fixture.snapshot(), before);

    fixture.emulator.scriptMoveJobs(address, Json::array({{{"outcome", "never"}}}));
    const long long endless = fixture.queue({3}, "inbox", "spam");
    EXPECT_EQ(fixture.poll(endless), "processing");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fixture.undo(endless).body["retry"], true);
}

TEST(MoveJobs, TrashToTrashDeletesForGoodWithoutUndo) {
    MoveFixture fixture;
    fixture.append("Trash", messageFrom("c@brindle.test", "old"));
    fixture.append("Trash", messageFrom("c@brindle.test", "older"));

    // Trash counts its own UIDs, so 1 is "old" here and not a message of the inbox. The same
    // folder as source and target means deletion for good.
    const long long job = fixture.queue({1}, "trash", "trash");
    EXPECT_EQ(fixture.poll(job, 2).back(), "completed");
    EXPECT_EQ(fixture.snapshot()["Trash"], std::multiset<QString>{"<older@brindle.test>"});
    const Reply undo = fixture.undo(job, "trash");
    EXPECT_EQ(undo.status, 409);
    EXPECT_EQ(undo.body["message"], "영구 삭제한 메일은 되돌릴 수 없습니다.");
}

TEST(MoveJobs, ContinueMoveTakesTheSendersEarlierMailAlongAndKeepsTheRule) {
    MoveFixture fixture;
    // Only UID 3 is named. The two flags, continueMove and moveExistingMessages, also bring
    // message one, which has the same sender, while two from another sender stays in the inbox.
    const Reply reply = fixture.move({3}, "inbox", "custom__Projects", true, true);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    const long long job = reply.body["jobId"].get<long long>();
    EXPECT_EQ(fixture.poll(job, 2).back(), "completed");
    MailboxSnapshot after = fixture.snapshot();
    EXPECT_EQ(after["INBOX"], std::multiset<QString>{kTwo});
    EXPECT_EQ(after["Projects"], (std::multiset<QString>{kOne, kThree}));
    // The rule outlives the job: exactly one is kept, with the target for this sender's mail.
    const Json rules = fixture.emulator.mailbox(fixture.dovecot.account.address)["senderRules"];
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]["targetFolder"], "custom__Projects");
}

TEST(MoveJobs, RefusesWhatItCannotMove) {
    MoveFixture fixture;
    // The UID list must not be empty and must hold numbers from 1 up: 0 is no valid IMAP UID, and
    // "1" as a string is refused as well. An unknown target is 404, an empty source 400.
    const std::vector<std::tuple<Json, std::string, std::string, int>> moves = {
        {Json::array(), "inbox", "trash", 400},
        {Json::array({0}), "inbox", "trash", 400},
        {Json::array({"1"}), "inbox", "trash", 400},
        {Json::array({1}), "inbox", "custom__Nowhere", 404},
        {Json::array({1}), "", "trash", 400},
    };
    for (const auto& [uids, source, target, status] : moves) {
        const Reply refused = fixture.move(uids, source, target);
        EXPECT_EQ(refused.status, status) << uids.dump() << " " << source << " " << target;
        EXPECT_TRUE(refused.body["message"].is_string());
    }

    const long long job = fixture.queue({1}, "inbox", "trash");
    // A valid session of a different account gets 404, the same as for a malformed job id, and not
    // a reply that admits the job exists.
    const QString strangerToken =
        fixture.emulator.openSession(createMailAccount("move-stranger").address);
    const QString path = "/api/mailbox/move-jobs/" + QString::number(job);
    EXPECT_EQ(fixture.emulator.sendJson("GET", path, nullptr, strangerToken).status, 404)
        << "another account's job";
    EXPECT_EQ(
        fixture.emulator.sendJson("GET", "/api/mailbox/move-jobs/x", nullptr, fixture.token).status,
        404);
    EXPECT_EQ(fixture.emulator.sendJson("GET", path, nullptr, {}).status, 401);

    // A job whose messages are gone by the time it runs fails.
    runTask(fixture.dovecot.client->select(QStringLiteral("INBOX")));
    // Removes message two over IMAP without the emulator taking part. The flag has to come first,
    // because EXPUNGE removes only messages marked \Deleted.
    runTask(fixture.dovecot.client->store(mail::imap::SequenceSet::single(2),
                                          mail::imap::ImapClient::StoreMode::Add, {"\\Deleted"}));
    runTask(fixture.dovecot.client->expunge(mail::imap::SequenceSet::single(2)));
    // Queueing is still accepted, as the helper expects 200. That the message is missing comes out
    // only when the job runs.
    const long long gone = fixture.queue({2}, "inbox", "trash");
    EXPECT_EQ(fixture.poll(gone, 2).back(), "failed");
}
