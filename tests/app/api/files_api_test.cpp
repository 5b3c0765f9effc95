/*
 * Runs the file client's list, share, delete, upload and download calls against the service
 * emulator and checks both ends: what the caller gets back and which request the emulator
 * recorded. A test seeds files or plants a reply, runs the returned task to its end, and then
 * reads the recorded requests. A fault has to be planted before the call that is to meet it, and
 * lastRequest has to be read before a newer request to the same path takes its place. The
 * session's account and token tie seeding, calls and lookups together.
 */
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include "api/files_api.h"
#include "base/app_error.h"
#include "base/build_settings.h"
#include "support/emulator_control.h"
#include "support/emulator_session_fixture.h"
#include "support/failure_of.h"
#include "support/harness.h"
#include "support/run_task.h"

using namespace brindle;
using namespace brindle::test;
using namespace std::chrono_literals;

namespace {

// List, upload and delete requests share this path and are told apart by method, which is why the
// faults below name one wherever it matters. Share requests append an id and "/share".
const QString kFiles = QStringLiteral("/api/mailbox/files");

// FilesApi against the service emulator over HTTPS; faults are scoped to one session.
class FilesApiTest : public EmulatorSessionFixture {
protected:
    void SetUp() override { openSession("files-api"); }

    // The reply keeps the seeding order, so tests index it to learn the ids and download addresses
    // the emulator gave the files.
    Json seedFiles(Json description) {
        return emulator.describeFiles(account.address, std::move(description));
    }

    // The lookup is narrowed to this session's token. At least one request to the path must have
    // been made before, because back() on an empty array is undefined.
    Json lastRequest(const QString& path = kFiles) { return emulator.requests(path, token).back(); }

    FilesApi api;
};

// Keeps the order of the page, so comparing the result checks both which records were kept and
// their sequence.
QStringList ids(const FilePage& page) {
    QStringList found;
    for (const StoredFileInfo& file : page.items)
        found.append(file.id);
    return found;
}

} // namespace

TEST_F(FilesApiTest, FetchSendsTheQueryAndReadsTheSnapshot) {
    // Two files are seeded but only the first holds the search word, so a single item in the reply
    // shows that the query reached the service and was applied.
    const Json seeded = seedFiles({{"items",
                                    {{{"name", "보고서.pdf"},
                                      {"mimeType", "application/pdf"},
                                      {"sizeBytes", 1500},
                                      {"subject", " 견적 "},
                                      {"createdAt", "2025-01-02T03:04:05.000Z"}},
                                     {{"name", "photo.png"}, {"mimeType", "image/png"}}}}});

    const FilePage page = runTask(api.fetchPage(token, "all", "  보고  ", 1, 30));
    ASSERT_EQ(page.items.size(), 1);
    const StoredFileInfo& file = page.items[0];
    EXPECT_EQ(file.id.toStdString(), seeded[0]["id"]);
    EXPECT_EQ(file.name, "보고서.pdf");
    EXPECT_EQ(file.sizeBytes, 1500);
    EXPECT_EQ(file.subject, "견적");
    // The trailing Z makes the text a UTC instant. QDateTime compares instants, so this holds in
    // whatever time zone the test runs.
    EXPECT_EQ(file.createdAt, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // An absent preview is an empty optional, not an empty string.
    EXPECT_FALSE(file.previewUrl);
    EXPECT_EQ(page.totalCount, 1);
    EXPECT_EQ(page.pageSize, 30);

    const Json sent = lastRequest();
    // Query values are compared as text, so page 1 is "1". The search word arrives without the
    // spaces typed around it.
    EXPECT_EQ(sent["query"],
              Json({{"filter", "all"}, {"page", "1"}, {"pageSize", "30"}, {"q", "보고"}}));
    EXPECT_EQ(sent["headers"]["accept"], "application/json");
    EXPECT_EQ(sent["headers"]["authorization"], "Bearer " + token.toStdString());

    // Leaving out the page size makes the client ask for 60. The single image fits on page 1, so
    // page 2 comes back empty without being an error.
    const FilePage images = runTask(api.fetchPage(token, "image", "   ", 2));
    EXPECT_EQ(lastRequest()["query"],
              Json({{"filter", "image"}, {"page", "2"}, {"pageSize", "60"}}))
        << "blank search sends no q";
    EXPECT_TRUE(images.items.isEmpty());
}

// A planted reply with fields of the wrong type pins down the fallbacks: a record without a usable
// id is dropped, while a bad value in another field costs only that field.
TEST_F(FilesApiTest, RecordsReadOddValuesLeniently) {
    // Six entries go in and three come out. The bare string, the empty id and the missing id are
    // dropped; the numeric id 7 is kept as the text "7".
    const Json items = Json::array({
        {{"id", "a"}, {"sizeBytes", 1500.9}, {"shareAccess", "PUBLIC"}, {"shareEnabled", "true"}},
        "not an object",
        {{"id", ""}, {"name", "no id"}},
        {{"name", "missing id"}},
        {{"id", "b"},
         {"sizeBytes", "2048"},
         {"name", ""},
         {"isImage", "true"},
         {"previewUrl", "   "},
         {"createdAt", "yesterday"}},
        {{"id", 7},
         {"sizeBytes", "12kb"},
         {"shareAccess", "public"},
         {"shareEnabled", true},
         {"shareUrl", " /share/x "},
         {"isImage", true}},
    });
    fault({{"path", kFiles.toStdString()},
           {"status", 200},
           {"body",
            {{"snapshot",
              {{"items", items},
               {"page", "2"},
               {"hasMore", "true"},
               {"totalCount", 3.7},
               {"quotaUsagePercent", "12.5"}}}}}});
    const FilePage page = runTask(api.fetchPage(token, "all", {}));
    EXPECT_EQ(ids(page), (QStringList{"a", "b", "7"}));
    const StoredFileInfo& a = page.items[0];
    // Fractions are cut, not rounded: 1500.9 gives 1500, where rounding would give 1501.
    EXPECT_EQ(a.sizeBytes, 1500);
    // The default name stands in for a missing name only. Record b sends an empty name and keeps
    // it.
    EXPECT_EQ(a.name, "file");
    EXPECT_EQ(a.mimeType, "application/octet-stream");
    EXPECT_EQ(a.source, "mail");
    EXPECT_EQ(a.direction, "inbound");
    // Access values are matched with their case, so "PUBLIC" falls back to the narrower "owner".
    // Likewise the text "true" does not switch sharing on; record c, with a real true, does.
    EXPECT_EQ(a.shareAccess, "owner");
    EXPECT_FALSE(a.shareEnabled);
    const StoredFileInfo& b = page.items[1];
    EXPECT_EQ(b.sizeBytes, 2048);
    EXPECT_EQ(b.name, "");
    EXPECT_FALSE(b.isImage);
    // A preview address made of spaces counts as absent, and a date that cannot be parsed leaves
    // createdAt empty without losing the record.
    EXPECT_FALSE(b.previewUrl);
    EXPECT_FALSE(b.createdAt);
    const StoredFileInfo& c = page.items[2];
    // Text has to be a number as a whole: "2048" reads as 2048, but "12kb" gives 0 and not 12.
    EXPECT_EQ(c.sizeBytes, 0);
    EXPECT_EQ(c.shareAccess, "public");
    EXPECT_TRUE(c.shareEnabled);
    EXPECT_EQ(c.shareUrl, "/share/x");
    EXPECT_TRUE(c.isImage);

    // The page fields follow the same rules: "2" reads as 2, 3.7 is cut to 3 and "12.5" is
    // accepted as a percentage, but the text "true" does not count as more pages.
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.pageSize, 60);
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.totalCount, 3);
    // The reply names no quota, so the default applies: 10 * 1024 * 1024 * 1024 bytes.
    EXPECT_EQ(page.quotaBytes, 10'737'418'240);
    EXPECT_DOUBLE_EQ(page.quotaUsagePercent, 12.5);
}

// Two kinds of failure are covered: replies with an error status, which the error carries along,
// and replies with status 200 whose content cannot be used, which leave the error's status empty.
TEST_F(FilesApiTest, FailuresBecomeOneMessage) {
    const QString fallback = AppError::defaultMessage();
    // The method also selects the call under test: GET lists files, PATCH changes a share. An
    // empty statusCode marks the cases where the exchange itself succeeded.
    const struct {
        const char* method;
        int status;
        Json body;
        const char* contentType;
        QString message;
        std::optional<int> statusCode;
    } cases[] = {
        {"GET", 403, {{"message", "   "}}, "application/json", fallback, 403},
        {"GET", 500, "<html>oops</html>", "text/html", fallback, 500},
        {"GET",
         409,
         {{"message", " 잠시 후 "}, {"error", "x"}},
         "application/json",
         "잠시 후",
         409},
        {"GET", 400, {{"error", "only error"}}, "application/json", fallback, 400},
        {"GET",
         200,
         {{"ok", true}},
         "application/json",
         FilesApiError::listMessage(),
         std::nullopt},
        {"GET",
         200,
         {{"snapshot", "text"}},
         "application/json",
         FilesApiError::listMessage(),
         std::nullopt},
        {"PATCH", 200, "not json", "text/plain", FilesApiError::shareMessage(), std::nullopt},
        {"PATCH",
         200,
         {{"share", nullptr}},
         "application/json",
         FilesApiError::shareMessage(),
         std::nullopt},
    };
    const Json seeded = seedFiles({{"items", {{{"name", "a.txt"}, {"mimeType", "text/plain"}}}}});
    const QString id = QString::fromStdString(seeded[0]["id"]);
    for (const auto& c : cases) {
        // The method is a char pointer, so it is compared through std::string; comparing two
        // pointers would compare addresses, not text.
        const std::string path = c.method == std::string("GET")
                                     ? kFiles.toStdString()
                                     : (kFiles + "/" + id + "/share").toStdString();
        // Planted right before the call it is meant for, because several cases share one method
        // and path.
        fault({{"method", c.method},
               {"path", path},
               {"status", c.status},
               {"body", c.body},
               {"contentType", c.contentType}});
        const FilesApiError error =
            c.method == std::string("GET")
                ? failureOf<FilesApiError>(api.fetchPage(token, "all", {}))
                : failureOf<FilesApiError>(api.updateShare(token, id, "owner", true));
        // A blank message counts as none, surrounding spaces are trimmed, and an "error" member is
        // not shown in place of a missing "message".
        EXPECT_EQ(error.message(), c.message) << c.status << " " << c.body.dump();
        EXPECT_EQ(error.status(), c.statusCode) << c.body.dump();
    }

    // Upload and delete do not read their reply.
    fault({{"method", "DELETE"}, {"path", kFiles.toStdString()}, {"status", 204}, {"body", "no"}});
    runTask(api.deleteFiles(token, false, {id}));
    fault({{"method", "POST"}, {"path", kFiles.toStdString()}, {"status", 201}, {"body", "[]"}});
    runTask(api.uploadFile(token, {"x", "x.txt", "text/plain"}));

    // No fault is planted here. The emulator itself refuses the unknown id, and its message and
    // status reach the caller unchanged.
    const FilesApiError missing =
        failureOf<FilesApiError>(api.updateShare(token, "nope", "owner", true));
    EXPECT_EQ(missing.message(), "파일을 찾을 수 없습니다.");
    EXPECT_EQ(missing.status(), 404);
}

// The first name holds a quote and a line break followed by header text. Unescaped, it would end
// the file name early and start a second Content-Type header inside the part.
TEST_F(FilesApiTest, UploadSendsOneFilePartWhateverTheName) {
    std::vector<std::pair<qint64, qint64>> progress;
    const QByteArray bytes(200'000, 'x');
    runTask(api.uploadFile(
        token, {bytes, "a\"\r\nContent-Type: text/html.txt", "text/plain"},
        [&progress](qint64 sent, qint64 total) { progress.emplace_back(sent, total); }));
    runTask(api.uploadFile(token, {"표", "한글 표.csv", "text/csv"}));

    const Json uploads = emulator.fileUploads(account.address);
    ASSERT_EQ(uploads.size(), 2u);
    // The quote, CR and LF become %22, %0D and %0A, which keeps the name on one line. Comparing
    // the whole list also proves that the part has just these two headers, in this order.
    EXPECT_EQ(uploads[0]["partHeaders"], Json({"Content-Disposition: form-data; name=\"files\"; "
                                               "filename=\"a%22%0D%0AContent-Type: text/html.txt\"",
                                               "Content-Type: text/plain"}));
    EXPECT_EQ(uploads[0]["sizeBytes"], bytes.size());
    // Only the start is compared, because the test does not know the boundary text that follows.
    EXPECT_TRUE(uploads[0]["requestContentType"].get<std::string>().starts_with(
        "multipart/form-data; boundary="));
    // Letters outside ASCII reach the service as the same name, so the escaping above must not
    // garble them.
    EXPECT_EQ(uploads[1]["fileName"], "한글 표.csv");
    EXPECT_EQ(uploads[1]["contentType"], "text/csv");
    const Json sent = lastRequest();
    EXPECT_EQ(sent["headers"]["accept"], "application/json");
    EXPECT_EQ(sent["headers"]["authorization"], "Bearer " + token.toStdString());

    // Pairs compare by their first member, so this finds the report with the most bytes sent,
    // whatever order the reports came in. The check after it guards the dereference in case no
    // progress was reported.
    const auto last = std::max_element(progress.begin(), progress.end());
    ASSERT_NE(last, progress.end());
    EXPECT_EQ(last->first, last->second);
    // The total covers the whole multipart body, with boundaries and part headers, so it has to
    // exceed the 200,000 bytes of the file.
    EXPECT_GT(last->second, bytes.size());
}

TEST_F(FilesApiTest, DeleteAndShareSendTheirExactBodies) {
    const Json seeded = seedFiles({{"items", {{{"name", "a.txt"}, {"mimeType", "text/plain"}}}}});
    const QString id = QString::fromStdString(seeded[0]["id"]);
    // Gives the delete-all below something to remove. The seeded file outlives that call, as the
    // share steps after it still use its id.
    runTask(api.uploadFile(token, {"mine", "mine.txt", "text/plain"}));

    // With the first flag set the id list is left out, so "ignored" must not show up in the body.
    runTask(api.deleteFiles(token, true, {"ignored"}));
    EXPECT_EQ(lastRequest()["body"], R"({"all":true})");
    EXPECT_EQ(lastRequest()["headers"]["content-type"], "application/json");
    EXPECT_EQ(runTask(api.fetchPage(token, "all", {})).manualFileCount, 0);

    const QString share = kFiles + "/" + id + "/share";
    const FileShareInfo on = runTask(api.updateShare(token, id, "public", true));
    // The body is compared as raw text, so key order and the absence of spaces count here.
    EXPECT_EQ(lastRequest(share)["body"], R"({"enabled":true,"access":"public"})");
    EXPECT_EQ(on.access, "public");
    EXPECT_TRUE(on.enabled);
    ASSERT_TRUE(on.url);
    EXPECT_TRUE(on.url->startsWith("/share/"));
    // The client turns "PUBLIC" into "owner" before sending, the same exact-case rule that applies
    // when reading records.
    const FileShareInfo again = runTask(api.updateShare(token, id, "PUBLIC", true));
    EXPECT_EQ(lastRequest(share)["body"], R"({"enabled":true,"access":"owner"})");
    // Enabling a share again yields a new link, so a caller has to take the link from the latest
    // reply instead of keeping an earlier one.
    EXPECT_NE(again.url, on.url);
    const FileShareInfo off = runTask(api.updateShare(token, id, "owner", false));
    EXPECT_FALSE(off.enabled);
    EXPECT_FALSE(off.url);

    // An id the service does not know does not fail the request, and the known file beside it is
    // still removed.
    runTask(api.deleteFiles(token, false, {id, "other"}));
    EXPECT_EQ(lastRequest()["body"], R"({"itemIds":[")" + id.toStdString() + R"(","other"]})");
    EXPECT_TRUE(runTask(api.fetchPage(token, "all", {})).items.isEmpty());
}

TEST_F(FilesApiTest, DownloadsCarryTheTokenOnlyToTheServiceOrigin) {
    const Json seeded =
        seedFiles({{"items",
                    {
                        {{"name", "a.txt"}, {"mimeType", "text/plain"}, {"content", "own bytes"}},
                    }}});
    const QString own = QString::fromStdString(seeded[0]["downloadUrl"]);
    ASSERT_TRUE(own.startsWith('/'));
    EXPECT_EQ(runTask(api.downloadFile(token, own)), "own bytes") << "a path gets the base address";
    EXPECT_EQ(lastRequest(own)["headers"]["authorization"], "Bearer " + token.toStdString());
    // A download may be any type of content, so it does not ask for JSON as the other calls do.
    EXPECT_FALSE(lastRequest(own)["headers"].contains("accept"));
    EXPECT_EQ(runTask(api.downloadFile(token, BuildSettings::apiBaseUrl() + own)), "own bytes");

    // Four combinations of scheme and route lead to a second origin. Three deliver the image
    // without the token; plain HTTP reached through a redirect is refused.
    for (const char* scheme : {"https", "http"}) {
        for (const char* via : {"direct", "redirect"}) {
            const Json image =
                seedFiles({{"items", {{{"name", "b.png"}, {"mimeType", "image/png"}}}}});
            const QString id = QString::fromStdString(image[0]["id"]);
            // The returned url is where the bytes finally lie, while the item's downloadUrl is
            // what the client is given. They are read separately because a redirect may lie
            // between them.
            const Json pointed = emulator.pointFileAtSecondOrigin(
                account.address, id, {{"target", "download"}, {"scheme", scheme}, {"via", via}});
            const QString target = QString::fromStdString(pointed["url"]);
            const QString address = QString::fromStdString(pointed["item"]["downloadUrl"]);
            // A plain HTTP address given outright is followed. What is refused is a redirect that
            // leads from HTTPS down to HTTP.
            const bool refused = std::string(scheme) == "http" && std::string(via) == "redirect";
            if (refused) {
                EXPECT_EQ(failureOf<FilesApiError>(api.downloadFile(token, address)).message(),
                          AppError::connectionMessage())
                    << "no step down from HTTPS";
                // The error alone would not show when the client stopped; the empty log shows that
                // nothing was sent to the target.
                EXPECT_TRUE(emulator.secondOriginRequests(QUrl(target).path()).empty());
                continue;
            }
            // These four bytes open a PNG file, so real image data arrived and not an error page.
            EXPECT_TRUE(runTask(api.downloadFile(token, address)).startsWith("\x89PNG"))
                << scheme << " " << via;
            const Json seen = emulator.secondOriginRequests(QUrl(target).path());
            ASSERT_EQ(seen.size(), 1u) << scheme << " " << via;
            EXPECT_FALSE(seen[0]["headers"].contains("authorization")) << scheme << " " << via;
        }
    }

    // A successful download is raw bytes, yet a failed one is still read as JSON so that the
    // service's message reaches the user.
    fault({{"path", own.toStdString()}, {"status", 410}, {"body", {{"message", "만료"}}}});
    const FilesApiError gone = failureOf<FilesApiError>(api.downloadFile(token, own));
    EXPECT_EQ(gone.message(), "만료");
    EXPECT_EQ(gone.status(), 410);
}

TEST_F(FilesApiTest, EachRequestHasItsTimeOutAndConnectionFailure) {
    // The limits lie far below the 1500 ms delay used in the faults, so the outcome does not hinge
    // on a slow machine. Designated initialisers must follow the order in which the fields are
    // declared.
    FilesApi quick(
        BuildSettings::apiBaseUrl(),
        {.fetch = 300ms, .share = 300ms, .remove = 300ms, .download = 300ms, .upload = 300ms});
    const Json seeded =
        seedFiles({{"items", {{{"name", "a.txt"}, {"mimeType", "text/plain"}, {"content", "x"}}}}});
    const QString id = QString::fromStdString(seeded[0]["id"]);
    const QString download = QString::fromStdString(seeded[0]["downloadUrl"]);
    // The fault sets no status or body, so the normal reply still comes, just late. That lets the
    // same fault serve for the call that waits it out.
    auto delay = [this](const char* method, const QString& path) {
        fault({{"method", method}, {"path", path.toStdString()}, {"delayMs", 1500}});
    };
    const QString timeout = AppError::timeoutMessage();
    delay("GET", kFiles);
    EXPECT_EQ(failureOf<FilesApiError>(quick.fetchPage(token, "all", {})).message(), timeout);
    delay("PATCH", kFiles + "/" + id + "/share");
    EXPECT_EQ(failureOf<FilesApiError>(quick.updateShare(token, id, "owner", true)).message(),
              timeout);
    delay("DELETE", kFiles);
    EXPECT_EQ(failureOf<FilesApiError>(quick.deleteFiles(token, true, {})).message(), timeout);
    delay("GET", download);
    EXPECT_EQ(failureOf<FilesApiError>(quick.downloadFile(token, download)).message(), timeout);
    delay("POST", kFiles);
    const FilesApiError upload =
        failureOf<FilesApiError>(quick.uploadFile(token, {"x", "x.txt", "text/plain"}));
    // Upload has a time-out message of its own, unlike the four calls before it. With no reply
    // received there is no status either.
    EXPECT_EQ(upload.message(), FilesApiError::uploadTimeoutMessage());
    EXPECT_FALSE(upload.status());

    // The same requests within the default time-outs wait for the slow reply.
    delay("GET", kFiles);
    EXPECT_NO_THROW(runTask(api.fetchPage(token, "all", {})));

    // Nothing listens on this loopback port, so connecting fails outright and the message differs
    // from the time-out one.
    FilesApi nowhere(QStringLiteral("https://127.0.0.1:%1").arg(closedLoopbackPort()));
    const QString connection = AppError::connectionMessage();
    EXPECT_EQ(failureOf<FilesApiError>(nowhere.fetchPage(token, "all", {})).message(), connection);
    EXPECT_EQ(
        failureOf<FilesApiError>(nowhere.uploadFile(token, {"x", "x.txt", "text/plain"})).message(),
        connection);
}
