/*
 * Serves the file drawer over HTTP: listing, upload, deletion, sharing, download and preview, plus
 * control routes under /__emulator that set up its contents. registerFileRoutes creates one
 * FileStore and one SecondOrigin, and the handlers share them through captured pointers. User
 * routes take the account from the session, while control routes take an email from the request.
 * Uploads depend on keepUploadBodyRaw having changed the headers before httplib reads the body,
 * since the upload route parses the multipart text itself.
 */
#include "auth_store.h"
#include "emulator.h"
#include "file_store.h"
#include "second_origin.h"
#include "text_codec.h"

namespace emulator {

namespace {

const char* const kFilesPath = "/api/mailbox/files";
const char* const kRawBodyType = "application/x-emulator-raw-multipart";

// Falls back when the parameter is absent, has no leading number or overflows long long, since
// stoll throws for the last two. Trailing text is ignored, so "12abc" gives 12.
long long intParameter(const httplib::Request& request, const char* name, long long fallback) {
    try {
        return request.has_param(name) ? std::stoll(request.get_param_value(name)) : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

void sendBytes(httplib::Response& response, const StoredFile& file, const char* disposition) {
    // The name goes in percent-encoded, so no name can break the header.
    response.set_header("Content-Disposition", std::string(disposition) + "; filename*=UTF-8''" +
                                                   percentEncode(file.name));
    response.set_content(*file.content(), file.mimeType.c_str());
}

// The download and preview addresses the listing hands out.
void registerBytes(Emulator& emulator, const std::shared_ptr<FileStore>& store) {
    // One handler body serves both addresses. The flag is captured by value because the loop
    // variable is gone by the time a request arrives; emulator is captured by reference and must
    // outlive its server's handlers.
    for (const bool preview : {false, true}) {
        const std::string pattern =
            std::string(kFilesPath) + "/([^/]+)/" + (preview ? "preview" : "download");
        emulator.server().Get(pattern, [&emulator, store, preview](const httplib::Request& request,
                                                                   httplib::Response& response) {
            auto email = emulator.requireSession(request, response);
            if (!email)
                return;
            const auto file = store->file(*email, request.matches[1]);
            // The lookup covers only the session's own drawer, so another account's id gives the
            // same 404 as an unknown one. A preview of anything but an image is also answered as
            // missing.
            if (!file || (preview && !file->isImage())) {
                Emulator::sendJson(response, 404, {{"message", "파일을 찾을 수 없습니다."}});
                return;
            }
            // A redirect set through the point control wins over the stored bytes. Download and
            // preview have separate targets but share one status.
            const std::string& redirect = preview ? file->previewRedirect : file->downloadRedirect;
            if (!redirect.empty()) {
                response.status = file->redirectStatus;
                response.set_header("Location", redirect);
                return;
            }
            sendBytes(response, *file, preview ? "inline" : "attachment");
        });
    }

    // A share link: anyone for "public", only its owner's session for "owner".
    emulator.server().Get("/share/([A-Za-z0-9]+)", [&emulator,
                                                    store](const httplib::Request& request,
                                                           httplib::Response& response) {
        // Looked up before any session check, so a disabled or replaced link gives 404 even to a
        // caller without a session.
        const auto shared = store->sharedFile(request.matches[1]);
        if (!shared) {
            Emulator::sendJson(response, 404,
                               {{"message", "공유가 해제되었거나 없는 링크입니다."}});
            return;
        }
        if (shared->second.shareAccess != "public") {
            auto email = emulator.requireSession(request, response);
            if (!email)
                return;
            // The owner is the drawer's key, which the store keeps in lower case, so the session's
            // email has to be in that form to match.
            if (*email != shared->first) {
                Emulator::sendJson(response, 403, {{"message", "이 파일을 열 권한이 없습니다."}});
                return;
            }
        }
        sendBytes(response, shared->second, "inline");
    });
}

void registerFileList(Emulator& emulator, const std::shared_ptr<FileStore>& store) {
    auto& server = emulator.server();
    server.Get(kFilesPath, [&emulator, store](const httplib::Request& request,
                                              httplib::Response& response) {
        auto email = emulator.requireSession(request, response);
        if (!email)
            return;
        const std::string filter =
            request.has_param("filter") ? request.get_param_value("filter") : "all";
        // Checked here because snapshot does not refuse unknown filters: it would treat any word
        // other than "all" and "image" like "file".
        if (filter != "all" && filter != "image" && filter != "file") {
            Emulator::sendJson(response, 400, {{"message", "잘못된 요청입니다."}});
            return;
        }
        // Pages count from 1, and snapshot subtracts 1 to find its start, so zero and negative
        // pages become 1.
        const long long page = std::max(1LL, intParameter(request, "page", 1));
        // The fallback applies before the clamp: a pageSize of "abc" gives 60, 500 gives 100 and 0
        // gives 1.
        const long long pageSize = std::clamp(intParameter(request, "pageSize", 60), 1LL, 100LL);
        Emulator::sendJson(
            response, 200,
            {{"snapshot", store->snapshot(*email, filter, trimmed(request.get_param_value("q")),
                                          page, pageSize)}});
    });

    // One part named "files" per file; the raw part headers are kept for the tests.
    server.Post(kFilesPath, [&emulator, store](const httplib::Request& request,
                                               httplib::Response& response) {
        auto email = emulator.requireSession(request, response);
        if (!email)
            return;
        // Index 1 reads the second Content-Type, the client's own with its multipart boundary;
        // keepUploadBodyRaw has put kRawBodyType in front of it.
        const std::string type = request.get_header_value("Content-Type", 1);
        auto parts = parseMultipart(type, request.body);
        if (!parts) {
            Emulator::sendJson(response, 400, {{"message", "잘못된 업로드 요청입니다."}});
            return;
        }
        // Parts under other field names are dropped without an error. The wanted ones are moved,
        // not copied, so parts must not be read after this loop.
        std::vector<MultipartPart> files;
        for (MultipartPart& part : *parts) {
            if (part.name == "files")
                files.push_back(std::move(part));
        }
        if (files.empty()) {
            Emulator::sendJson(response, 400, {{"message", "업로드할 파일을 선택해주세요."}});
            return;
        }
        // Every file is checked before any is stored, so one bad file refuses the whole request. A
        // file of exactly kMaxFileBytes passes; an empty one gives 400 and a larger one 413.
        for (const MultipartPart& file : files) {
            if (file.content.empty() || file.content.size() > FileStore::kMaxFileBytes) {
                Emulator::sendJson(
                    response, file.content.empty() ? 400 : 413,
                    {{"message", file.content.empty() ? "빈 파일은 올릴 수 없습니다."
                                                      : "25MB 이하 파일만 올릴 수 있습니다."}});
                return;
            }
        }
        Json added;
        // The store checks the quota for the whole batch at once. A returned text is the refusal,
        // and added is filled only when there is none.
        if (auto refusal = store->upload(*email, std::move(files), type, added)) {
            Emulator::sendJson(response, 413, {{"message", *refusal}});
            return;
        }
        Emulator::sendJson(response, 200, {{"items", added}});
    });

    // {"all": true} removes the user's uploads; {"itemIds": [...]} those files.
    server.Delete(kFilesPath, [&emulator, store](const httplib::Request& request,
                                                 httplib::Response& response) {
        auto accepted = emulator.requireSessionBody(request, response);
        if (!accepted)
            return;
        const auto& [email, body] = *accepted;
        // Only a JSON true counts; a missing member, the text "true" or the number 1 does not.
        const bool all = member(body, "all") == true;
        std::vector<std::string> ids;
        // Refers into the accepted body, or to the shared null when the member is missing, so it
        // needs no null check and stays valid while accepted lives.
        const Json& given = member(body, "itemIds");
        const bool listed =
            given.is_array() &&
            std::all_of(given.begin(), given.end(), [](const Json& id) { return id.is_string(); });
        // An empty itemIds list is accepted and deletes nothing. When all is true the list is
        // ignored, so its form does not matter.
        if (!all && !listed) {
            Emulator::sendJson(response, 400, {{"message", "삭제할 파일을 선택해주세요."}});
            return;
        }
        // The conversion is reached only after listed has proved every id a string; get would
        // throw on another type.
        if (!all)
            ids = given.get<std::vector<std::string>>();
        Emulator::sendJson(response, 200,
                           {{"ok", true}, {"deletedCount", store->remove(email, all, ids)}});
    });

    server.Patch(
        std::string(kFilesPath) + "/([^/]+)/share",
        [&emulator, store](const httplib::Request& request, httplib::Response& response) {
            auto accepted = emulator.requireSessionBody(request, response);
            if (!accepted)
                return;
            const auto& [email, body] = *accepted;
            const Json& enabled = member(body, "enabled");
            const Json& access = member(body, "access");
            // Both members are required, even to switch sharing off. Comparing access with the two
            // texts also proves it is a string, which the get call below relies on.
            if (!enabled.is_boolean() || (access != "owner" && access != "public")) {
                Emulator::sendJson(response, 400, {{"message", "공유 설정 값을 확인해주세요."}});
                return;
            }
            auto share = store->share(email, request.matches[1], enabled.get<bool>(),
                                      access.get<std::string>());
            if (!share) {
                Emulator::sendJson(response, 404, {{"message", "파일을 찾을 수 없습니다."}});
                return;
            }
            Emulator::sendJson(response, 200, {{"share", *share}});
        });
}

// These routes ask for no session: a test names the account in the request and can prepare any
// drawer.
void registerControls(Emulator& emulator, const std::shared_ptr<FileStore>& store,
                      const std::shared_ptr<SecondOrigin>& origin) {
    auto& server = emulator.server();
    server.Post(
        "/__emulator/files", [store](const httplib::Request& request, httplib::Response& response) {
            auto body = Emulator::parseBody(request, response);
            if (!body)
                return;
            Emulator::sendJson(response, 200,
                               {{"items", store->describe(body->value("email", ""), *body)}});
        });

    // Points a file's download or preview at the second origin: "direct" in the listing,
    // or by a redirect from the API's own address.
    server.Post("/__emulator/files/point", [store, origin](const httplib::Request& request,
                                                           httplib::Response& response) {
        auto body = Emulator::parseBody(request, response);
        if (!body)
            return;
        const std::string target = body->value("target", "both");
        // Any other value of via means a redirect. Direct changes the address that the listing
        // shows; a redirect leaves the listing alone and changes what the API's own address
        // answers.
        const bool direct = body->value("via", "direct") == "direct";
        const std::string base =
            body->value("scheme", "https") == "http" ? origin->httpUrl() : origin->httpsUrl();
        std::string url;
        // The callback runs while the store holds its mutex, so it must not call the store again:
        // std::mutex is not recursive. It runs only when the file exists, so nothing is published
        // for an unknown id.
        auto listed =
            store->update(body->value("email", ""), body->value("id", ""), [&](StoredFile& file) {
                url = base + origin->publish(file.content(), file.mimeType);
                file.redirectStatus = body->value("status", 302);
                // Pairs each target name with its two possible fields. With target "preview" and a
                // redirect, only previewRedirect is set; the field for the other way keeps its
                // earlier value.
                for (const auto& [name, address, redirect] :
                     {std::tuple("download", &file.downloadUrl, &file.downloadRedirect),
                      std::tuple("preview", &file.previewUrl, &file.previewRedirect)}) {
                    if (target == "both" || target == name)
                        *(direct ? address : redirect) = url;
                }
            });
        if (!listed) {
            Emulator::sendJson(response, 404, {{"message", "no such file"}});
            return;
        }
        Emulator::sendJson(response, 200, {{"item", *listed}, {"url", url}});
    });

    // Lets a test see how its uploads arrived, including part headers and the request's
    // Content-Type, even for files deleted since.
    server.Get("/__emulator/files/uploads", [store](const httplib::Request& request,
                                                    httplib::Response& response) {
        Emulator::sendJson(response, 200, store->uploads(request.get_param_value("email")));
    });
}

} // namespace

// Has to run before httplib reads the body, or the parts are already parsed. The method and exact
// path limit it to uploads, and the media type is compared as a lower-case prefix because a
// boundary follows it.
void keepUploadBodyRaw(const httplib::Request& request) {
    if (request.method != "POST" || request.path != kFilesPath ||
        lowerCase(request.get_header_value("Content-Type")).rfind("multipart/form-data", 0) != 0)
        return;
    // httplib parses a multipart body itself and keeps no part headers, which the upload
    // route records. A first Content-Type that is not multipart makes it keep the body
    // whole; the client's own stays second, where the route and the request log read it.
    auto& headers = const_cast<httplib::Request&>(request).headers;
    // The hint matters: lower_bound points at the client's header, so the new one lands before it.
    // A plain emplace would put it after equal keys and httplib would still see multipart first.
    headers.emplace_hint(headers.lower_bound("Content-Type"), "Content-Type", kRawBodyType);
}

void registerFileRoutes(Emulator& emulator) {
    // The local pointers end with this function; the copies captured by the handlers keep the
    // store and the origin alive as long as the routes.
    auto store = std::make_shared<FileStore>(emulator.seed());
    auto origin = std::make_shared<SecondOrigin>(
        emulator.options().host, emulator.options().certFile, emulator.options().keyFile);
    registerFileList(emulator, store);
    registerBytes(emulator, store);
    registerControls(emulator, store, origin);
    registerSecondOriginControls(emulator, origin);
}

} // namespace emulator
