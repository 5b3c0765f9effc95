// The mailbox summary and pages, folder status, folder actions and the full sync, read
// from and applied to the account's real mailbox on the mail server.
#include <algorithm>

#include "emulator.h"
#include "mailbox_directory.h"
#include "mailbox_reader.h"
#include "request_values.h"
#include "route_error.h"

namespace emulator {

namespace {

constexpr char kBadRequest[] = "잘못된 요청입니다.";
constexpr char kNoFolder[] = "메일함을 찾지 못했습니다.";

// Trims both sides and ignores case, so " work" and "Work " count as one folder.
bool sameName(const std::string& a, const QString& b) {
    return QString::fromStdString(a).trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Remembers the folder's counters for the session; gives whether they differ from what
// the session saw last.
bool noteCounters(MailboxState& state, const std::string& email, const std::string& token,
                  const QString& path, const QByteArray& counters) {
    // Comparing and storing happen under one lock, so two requests of a session cannot both report
    // the same change. An empty record means the session has not seen the folder yet, which counts
    // as unchanged. Example: a first read stores A and gives false, a read of B gives true, a
    // second read of B gives false.
    return state.with(email, [&](AccountMailbox& mailbox) {
        std::string& seen = mailbox.seenCounters[token][path.toStdString()];
        const bool changed = !seen.empty() && seen != counters.toStdString();
        seen = counters.toStdString();
        return changed;
    });
}

// The account's folders with their counts, and the one a request names.
struct FolderView {
    // Borrowed from the session, which owns the client, so it must not be used after the session
    // is reset.
    mail::imap::ImapClient* client = nullptr;
    AccountMailbox account;
    // Empty until readFolders fills it. Its callers dereference it untested, because readFolders
    // either returns a full view or throws.
    std::optional<MailboxDirectory> directory;
    WebFolder folder;
    MailboxStatuses statuses;
};

// The strings are taken by value because the coroutine frame must own what it needs after a
// co_await. The session and the service stay references and must outlive the work.
QCoro::Task<FolderView> readFolders(MailboxSession& session, MailboxService& service,
                                    std::string email, QString folderName) {
    FolderView view;
    view.client = co_await session.client();
    // STATUS of the mailbox that a page read left selected may lag behind until the
    // server has told this connection of the changes.
    co_await view.client->noop();
    // A copy taken under the state lock, so the lock is not held across the awaits below. Later
    // changes to the record do not show in this view.
    view.account = service.state().copy(email);
    const MailboxDirectory directory = co_await MailboxDirectory::read(*view.client, view.account);
    // Resolving comes before the STATUS round, so an unknown name ends in a 404 without asking for
    // counts.
    const std::optional<WebFolder> folder = directory.resolve(folderName);
    if (!folder)
        throw RouteError(404, kNoFolder);
    view.folder = *folder;
    const QList<WebFolder> mailboxes = directory.mailboxes();
    view.statuses = co_await MailboxReader::statuses(*view.client, mailboxes);
    view.directory = directory;
    co_return view;
}

// The statuses are read once, in readFolders, and serve the folder list, the quota and the
// session's counters alike, so all three start from the same reading.
QCoro::Task<Json> readMailbox(MailboxSession& session, MailboxService& service, std::string email,
                              std::string token, QString folderName, int page, int pageSize) {
    const FolderView view = co_await readFolders(session, service, email, folderName);
    const MailboxDirectory& directory = *view.directory;
    Json data = Json::object();
    data["folders"] = MailboxReader::statusList(directory, view.statuses, view.account);
    const Json quota =
        co_await MailboxReader::quota(session, directory, view.statuses, view.account.quota);
    // The quota keys land beside "folders" on the top level. "messages" is set after this loop, so
    // a quota key cannot replace it.
    for (const auto& [key, value] : quota.items())
        data[key] = value;
    const Json messages = co_await MailboxReader::page(*view.client, view.folder, page, pageSize,
                                                       directory, view.account);
    data["messages"] = messages;
    // An empty path means there is no mailbox whose counters could be noted. The counters come
    // from the STATUS taken before the page, so a change arriving between the two can still show
    // at the next status request.
    if (!view.folder.path.isEmpty())
        noteCounters(service.state(), email, token, view.folder.path,
                     MailboxReader::countersOf(view.statuses.value(view.folder.path)));
    co_return Json{{"data", data}};
}

QCoro::Task<Json> readFolderStatus(MailboxSession& session, MailboxService& service,
                                   std::string email, std::string token, QString folderName) {
    const FolderView view = co_await readFolders(session, service, email, folderName);
    // Stays false for a folder without a path. Noting the counters also marks them as seen, so a
    // session is told of a change once, and a page read in readMailbox uses it up as well.
    bool changed = false;
    if (!view.folder.path.isEmpty())
        changed = noteCounters(service.state(), email, token, view.folder.path,
                               MailboxReader::countersOf(view.statuses.value(view.folder.path)));
    Json status = {
        {"folders", MailboxReader::statusList(*view.directory, view.statuses, view.account)},
        {"currentFolderChanged", changed}};
    co_return Json{{"status", status}};
}

// A folder now on both sides, or gone from both.
void forgetOneSided(MailboxState& state, const std::string& email, const QString& name) {
    // Both lists are cleared under one lock, so no reader of the state sees the name gone from one
    // and still present in the other.
    state.with(email, [&](AccountMailbox& mailbox) {
        std::erase_if(mailbox.unregisteredFolders,
                      [&](const std::string& each) { return sameName(each, name); });
        std::erase_if(mailbox.webOnlyFolders,
                      [&](const auto& each) { return sameName(each.name, name); });
    });
}

// A system name or a listed folder gives 409. An existing folder that is not listed skips the
// create command and only loses its entry in the state. An unknown name is created on the mail
// server first.
QCoro::Task<Json> createFolder(MailboxSession& session, MailboxService& service, std::string email,
                               QString name) {
    mail::imap::ImapClient* client = co_await session.client();
    const AccountMailbox account = service.state().copy(email);
    const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
    const std::optional<WebFolder> existing = directory.customNamed(name);
    if (directory.isSystemName(name) || (existing && existing->listed))
        throw RouteError(409, "이미 같은 이름의 메일함이 있습니다.");
    // A folder that the mail server has and the service did not list is only registered.
    if (!existing) {
        try {
            co_await client->createMailbox(name);
        } catch (const mail::MailError& error) {
            // Only a Server error becomes a 409 for the client. Other kinds, such as
            // Authentication, pass on and end as a 502 in MailboxService::respond.
            if (error.kind() != mail::ErrorKind::Server)
                throw;
            throw RouteError(409, "메일함을 만들지 못했습니다.");
        }
    }
    // Reached only when the create succeeded or was not needed, so a failed one leaves the state
    // as it was.
    forgetOneSided(service.state(), email, name);
    co_return Json{{"ok", true}};
}

QCoro::Task<Json> deleteFolder(MailboxSession& session, MailboxService& service, std::string email,
                               QString key, QString label) {
    mail::imap::ImapClient* client = co_await session.client();
    const AccountMailbox account = service.state().copy(email);
    const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
    std::optional<WebFolder> folder = directory.resolve(key);
    // The label is a fallback for a key that resolves to nothing, and it is looked up among custom
    // folders only.
    if (!folder && !label.trimmed().isEmpty())
        folder = directory.customNamed(label);
    if (!folder)
        throw RouteError(404, kNoFolder);
    // Must come before the delete command, since the key may resolve to a system folder.
    if (folder->isSystem())
        throw RouteError(400, "기본 메일함은 삭제할 수 없습니다.");
    // A folder without a path has nothing to delete on the mail server; dropping its entry from
    // the state below is the whole deletion.
    if (!folder->path.isEmpty()) {
        const QString path = folder->path;
        try {
            co_await client->deleteMailbox(path);
        } catch (const mail::MailError& error) {
            if (error.kind() != mail::ErrorKind::Server)
                throw;
            throw RouteError(409, "메일함을 삭제하지 못했습니다.");
        }
        // Without this, a mailbox created later under the same path could be matched against the
        // old one's byte total.
        session.sizeTotals().remove(path);
    }
    const QString name = folder->name;
    forgetOneSided(service.state(), email, name);
    co_return Json{{"ok", true}};
}

QCoro::Task<Json> syncAll(MailboxSession& session, MailboxService& service, std::string email) {
    mail::imap::ImapClient* client = co_await session.client();
    const AccountMailbox account = service.state().copy(email);
    // Everything is read again: nothing the service kept of the mailbox counts any more.
    session.sizeTotals().clear();
    const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
    const QList<WebFolder> mailboxes = directory.mailboxes();
    const MailboxStatuses statuses = co_await MailboxReader::statuses(*client, mailboxes);
    // "folders" counts the statuses read, so a folder without a mailbox is not included.
    co_return Json{{"ok", true}, {"folders", statuses.size()}};
}

// A test may make the service refuse a second sync that follows too soon.
void throttleSync(MailboxState& state, const std::string& email) {
    // The lambda hands the refusal text out instead of throwing, and the check and the update of
    // lastSync share one lock, so of two simultaneous syncs only one can pass a throttle.
    const std::optional<std::string> refusal =
        state.with(email, [](AccountMailbox& mailbox) -> std::optional<std::string> {
            const auto now = std::chrono::steady_clock::now();
            if (mailbox.syncThrottleMs > 0 && mailbox.lastSync &&
                now - *mailbox.lastSync < std::chrono::milliseconds(mailbox.syncThrottleMs))
                return mailbox.syncThrottleMessage;
            // A refused sync does not reach this line, so the window runs from the last accepted
            // one. With syncThrottleMs at 5000, a sync at 0 s passes, one at 3 s is refused and
            // one at 5 s passes.
            mailbox.lastSync = now;
            return std::nullopt;
        });
    if (refusal)
        throw RouteError(429, *refusal);
}

// The name a user may give a folder: not empty, and nothing that changes where it goes.
QString folderNameFrom(const Json& body) {
    // Trimming comes first, so a name of blanks counts as empty and the length is measured without
    // outer spaces. The trimmed form is what gets created.
    const QString name = QString::fromStdString(body.value("name", "")).trimmed();
    if (name.isEmpty())
        throw RouteError(400, "메일함 이름을 입력해주세요.");
    if (name.size() > 255)
        throw RouteError(400, "메일함 이름이 너무 깁니다.");
    for (QChar c : name) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            throw RouteError(400, "메일함 이름에 사용할 수 없는 문자가 있습니다.");
    }
    return name;
}

} // namespace

// Each handler works in two stages: the prepare lambda reads and checks the request, and the
// closure it returns does the mail work on a session. The handlers hold references to the emulator
// and its service, which must outlive them.
void registerMailboxRoutes(Emulator& emulator) {
    auto& server = emulator.server();
    MailboxService& service = emulator.mailbox();

    // The summary (folder=all&pageSize=10) and the pages, with the folder statuses and
    // the quota in both.
    server.Get("/api/mailbox", [&emulator, &service](const httplib::Request& request,
                                                     httplib::Response& response) {
        serveMailboxRequest(emulator, request, response, [&](const Account& account) {
            const std::string folder =
                request.has_param("folder") ? request.get_param_value("folder") : "all";
            // A missing number takes its default, while one that positiveNumber turns down leaves
            // an empty optional and ends in the 400 below. A request without parameters asks for
            // page 1 of "all" with a page size of 50.
            const auto page = request.has_param("page")
                                  ? positiveNumber(request.get_param_value("page"), 1'000'000)
                                  : 1;
            const auto size = request.has_param("pageSize")
                                  ? positiveNumber(request.get_param_value("pageSize"), 100)
                                  : 50;
            if (folder.empty() || !page || !size)
                throw RouteError(400, kBadRequest);
            const std::string email = account.email;
            const std::string token = Emulator::bearerToken(request);
            const QString name = QString::fromStdString(folder);
            const int pageNumber = int(*page);
            const int pageSize = int(*size);
            // Captures copies of the request's values, so the work does not depend on the request
            // object.
            return [&service, email, token, name, pageNumber, pageSize](MailboxSession& session) {
                return readMailbox(session, service, email, token, name, pageNumber, pageSize);
            };
        });
    });

    // "force" asks the service to read the folder again; the emulator always reads it.
    server.Get("/api/mailbox/folder-status", [&emulator, &service](const httplib::Request& request,
                                                                   httplib::Response& response) {
        serveMailboxRequest(emulator, request, response, [&](const Account& account) {
            const QString name = QString::fromStdString(request.get_param_value("folder"));
            // get_param_value gives an empty string for a missing parameter, so this one test
            // covers both cases.
            if (name.isEmpty())
                throw RouteError(400, kBadRequest);
            const std::string email = account.email;
            const std::string token = Emulator::bearerToken(request);
            return [&service, email, token, name](MailboxSession& session) {
                return readFolderStatus(session, service, email, token, name);
            };
        });
    });

    server.Post(
        "/api/mailbox/folder-actions",
        [&emulator, &service](const httplib::Request& request, httplib::Response& response) {
            // The return type is spelled out because the two branches return closures of different
            // types, which a lambda cannot deduce.
            serveMailboxRequest(
                emulator, request, response, [&](const Account& account) -> MailboxBackend::Work {
                    const Json body = requestBody(request);
                    const std::string email = account.email;
                    const std::string action = body.value("action", "");
                    if (action == "create") {
                        const QString name = folderNameFrom(body);
                        return [&service, email, name](MailboxSession& session) {
                            return createFolder(session, service, email, name);
                        };
                    }
                    if (action != "delete")
                        throw RouteError(400, kBadRequest);
                    const QString key = QString::fromStdString(body.value("folder", ""));
                    const QString label = QString::fromStdString(body.value("label", ""));
                    // Either value is enough to find the folder; a label of blanks counts as none.
                    if (key.isEmpty() && label.trimmed().isEmpty())
                        throw RouteError(400, kBadRequest);
                    return [&service, email, key, label](MailboxSession& session) {
                        return deleteFolder(session, service, email, key, label);
                    };
                });
        });

    // A full sync gets 170 seconds, where the other routes here keep the default of 25.
    server.Post("/api/mailbox/sync-all", [&emulator, &service](const httplib::Request& request,
                                                               httplib::Response& response) {
        serveMailboxRequest(
            emulator, request, response,
            [&](const Account& account) -> MailboxBackend::Work {
                const std::string email = account.email;
                // Runs while the request is being prepared, so a refused sync never reaches the
                // mail server.
                throttleSync(service.state(), email);
                return [&service, email](MailboxSession& session) {
                    return syncAll(session, service, email);
                };
            },
            std::chrono::seconds(170));
    });
}

} // namespace emulator
