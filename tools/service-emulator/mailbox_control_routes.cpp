// Test controls of the mailbox routes: folders that only one side has, overridden counts
// and previews, the quota, the pace and outcome of move jobs, and the sync throttle.
#include "emulator.h"
#include "mail/imap/imap_client.h"
#include "mailbox_directory.h"
#include "request_values.h"
#include "route_error.h"

namespace emulator {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(),
                                                       Qt::CaseInsensitive) == 0;
}

std::optional<long long> optionalCount(const Json& body, const char* key) {
    if (!body.contains(key) || body[key].is_null())
        return std::nullopt;
    if (!body[key].is_number_integer())
        throw RouteError(400, std::string(key) + " is an integer");
    return body[key].get<long long>();
}

MoveJobScript scriptFrom(const Json& json) {
    std::string error;
    auto script = MoveJobScript::fromJson(json, error);
    if (!script)
        throw RouteError(400, error);
    return *script;
}

QCoro::Task<Json> ensureMailbox(MailboxSession& session, MailboxService& service, std::string email,
                                QString name) {
    mail::imap::ImapClient* client = co_await session.client();
    const AccountMailbox account = service.state().copy(email);
    const MailboxDirectory directory = co_await MailboxDirectory::read(*client, account);
    if (!directory.customNamed(name))
        co_await client->createMailbox(name);
    co_return Json{{"ok", true}};
}

Json describe(MailboxService& service, const std::string& email) {
    const AccountMailbox mailbox = service.state().copy(email);
    Json webOnly = Json::array();
    for (const auto& folder : mailbox.webOnlyFolders)
        webOnly.push_back(
            {{"name", folder.name}, {"count", folder.count}, {"unreadCount", folder.unreadCount}});
    Json counts = Json::array();
    for (const auto& each : mailbox.countOverrides) {
        counts.push_back({{"folder", each.folder},
                          {"count", each.count ? Json(*each.count) : Json()},
                          {"unreadCount", each.unreadCount ? Json(*each.unreadCount) : Json()}});
    }
    Json snippets = Json::array();
    for (const auto& each : mailbox.snippetOverrides)
        snippets.push_back(
            {{"folder", each.folder}, {"remoteUid", each.remoteUid}, {"snippet", each.snippet}});
    return {{"webOnlyFolders", webOnly},
            {"unregisteredFolders", mailbox.unregisteredFolders},
            {"countOverrides", counts},
            {"snippetOverrides", snippets},
            {"quota", mailbox.quota},
            {"syncThrottleMs", mailbox.syncThrottleMs},
            {"senderRules", mailbox.senderRules},
            {"jobs", service.jobs().describe(email)}};
}

} // namespace

void registerMailboxControlRoutes(Emulator& emulator) {
    auto& server = emulator.server();
    MailboxService& service = emulator.mailbox();

    // Runs a control for an account named in the body, answering its refusals.
    auto control = [&emulator](const httplib::Request& request, httplib::Response& response,
                               const std::function<void(const Account&, const Json&)>& apply) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        const auto account = emulator.state().account(body->value("email", ""));
        if (!account) {
            Emulator::sendJson(response, 404, {{"message", "no such account"}});
            return;
        }
        try {
            apply(*account, *body);
            if (response.body.empty())
                Emulator::sendJson(response, 200, {{"ok", true}});
        } catch (const RouteError& error) {
            Emulator::sendJson(response, error.status(), {{"message", error.what()}});
        }
    };

    server.Get("/__emulator/mailbox",
               [&emulator, &service](const httplib::Request& request, httplib::Response& response) {
                   const auto account = emulator.state().account(request.get_param_value("email"));
                   if (!account) {
                       Emulator::sendJson(response, 404, {{"message", "no such account"}});
                       return;
                   }
                   Emulator::sendJson(response, 200, describe(service, account->email));
               });

    // {"name", "only": "webApi" | "mailServer", "count", "unreadCount"}: a folder that the
    // web API lists and the mail server lacks, or the reverse until the client registers it.
    server.Post("/__emulator/mailbox/folders", [control, &service](const httplib::Request& request,
                                                                   httplib::Response& response) {
        control(request, response, [&](const Account& account, const Json& body) {
            const std::string name =
                QString::fromStdString(body.value("name", "")).trimmed().toStdString();
            const std::string only = body.value("only", "");
            if (name.empty())
                throw RouteError(400, "name is required");
            if (only == "webApi") {
                const AccountMailbox::WebOnlyFolder folder{
                    name, optionalCount(body, "count").value_or(0),
                    optionalCount(body, "unreadCount").value_or(0)};
                service.state().with(account.email, [&](AccountMailbox& mailbox) {
                    std::erase_if(mailbox.webOnlyFolders,
                                  [&](const auto& each) { return sameName(each.name, name); });
                    mailbox.webOnlyFolders.push_back(folder);
                });
            } else if (only == "mailServer") {
                const std::string email = account.email;
                const QString mailbox = QString::fromStdString(name);
                service.respond(response, account,
                                [&service, email, mailbox](MailboxSession& session) {
                                    return ensureMailbox(session, service, email, mailbox);
                                });
                if (response.status == 200) {
                    service.state().with(account.email, [&](AccountMailbox& mailbox) {
                        mailbox.unregisteredFolders.push_back(name);
                    });
                }
            } else {
                throw RouteError(400, "only is webApi or mailServer");
            }
        });
    });

    // {"folder", "unreadCount"?, "count"?} or {"folder", "remoteUid", "snippet"}; a null
    // value removes the override.
    server.Post(
        "/__emulator/mailbox/overrides",
        [control, &service](const httplib::Request& request, httplib::Response& response) {
            control(request, response, [&](const Account& account, const Json& body) {
                const std::string folder = body.value("folder", "inbox");
                if (body.contains("remoteUid")) {
                    const auto uid = optionalCount(body, "remoteUid");
                    if (!uid || *uid < 1)
                        throw RouteError(400, "remoteUid is a UID");
                    const bool remove = !body.contains("snippet") || body["snippet"].is_null();
                    if (!remove && !body["snippet"].is_string())
                        throw RouteError(400, "snippet is a text");
                    const AccountMailbox::SnippetOverride snippet{
                        folder, unsigned(*uid), remove ? "" : body["snippet"].get<std::string>()};
                    service.state().with(account.email, [&](AccountMailbox& mailbox) {
                        std::erase_if(mailbox.snippetOverrides, [&](const auto& each) {
                            return each.folder == folder && each.remoteUid == snippet.remoteUid;
                        });
                        if (!remove)
                            mailbox.snippetOverrides.push_back(snippet);
                    });
                    return;
                }
                const AccountMailbox::CountOverride counts{folder, optionalCount(body, "count"),
                                                           optionalCount(body, "unreadCount")};
                service.state().with(account.email, [&](AccountMailbox& mailbox) {
                    std::erase_if(mailbox.countOverrides,
                                  [&](const auto& each) { return each.folder == folder; });
                    if (counts.count || counts.unreadCount)
                        mailbox.countOverrides.push_back(counts);
                });
            });
        });

    // {"quota": {...}}: the summary's quota keys to send as given instead of the computed
    // ones (null included); an empty object goes back to the computed ones.
    server.Post("/__emulator/mailbox/quota",
                [control, &service](const httplib::Request& request, httplib::Response& response) {
                    control(request, response, [&](const Account& account, const Json& body) {
                        const Json quota = body.value("quota", Json::object());
                        if (!quota.is_object())
                            throw RouteError(400, "quota is an object");
                        service.state().with(
                            account.email, [&](AccountMailbox& mailbox) { mailbox.quota = quota; });
                    });
                });

    // {"default": script?, "next": [script, ...]}: the scripts of the account's next jobs,
    // in order, then the default. A script: {"pendingPolls", "processingPolls", "outcome":
    // "completed" | "failed" | "never"}.
    server.Post("/__emulator/mailbox/move-jobs",
                [control, &service](const httplib::Request& request, httplib::Response& response) {
                    control(request, response, [&](const Account& account, const Json& body) {
                        std::optional<MoveJobScript> fallback;
                        if (body.contains("default"))
                            fallback = scriptFrom(body["default"]);
                        std::deque<MoveJobScript> next;
                        for (const Json& each : body.value("next", Json::array()))
                            next.push_back(scriptFrom(each));
                        service.jobs().setScripts(account.email, fallback, std::move(next));
                    });
                });

    // A script for one job, counted from its next read.
    server.Post(R"(/__emulator/mailbox/move-jobs/(\d+))",
                [control, &service](const httplib::Request& request, httplib::Response& response) {
                    control(request, response, [&](const Account& account, const Json& body) {
                        const auto id =
                            positiveNumber(request.matches[1].str(), 1'000'000'000'000LL);
                        if (!id || !service.jobs().rescript(*id, account.email, scriptFrom(body)))
                            throw RouteError(404, "no such job");
                    });
                });

    // {"throttleMs", "message"}: a sync-all within that time of the last accepted one is
    // refused with 429 and the message.
    server.Post("/__emulator/mailbox/sync-all",
                [control, &service](const httplib::Request& request, httplib::Response& response) {
                    control(request, response, [&](const Account& account, const Json& body) {
                        const int throttle = body.value("throttleMs", 0);
                        const std::string message =
                            body.value("message", std::string("잠시 후 다시 동기화해주세요."));
                        service.state().with(account.email, [&](AccountMailbox& mailbox) {
                            mailbox.syncThrottleMs = throttle;
                            mailbox.syncThrottleMessage = message;
                            mailbox.lastSync.reset();
                        });
                    });
                });
}

} // namespace emulator
