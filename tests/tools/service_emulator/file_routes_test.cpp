/*
 * Checks the emulator's file routes: upload, paged listing, download, preview, sharing, deletion
 * and files served from a second origin. Uploads are put together by hand as multipart bodies, so
 * that a test decides each byte of a part's headers. The fixture gives a test one account with an
 * open session, and its helpers send the token along; calls made without it check access. Files
 * come either from describeFiles(), which stands for mail attachments, or from upload(), and the
 * counts and deletion rules keep the two kinds apart.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "support/emulator_control.h"
#include "support/harness.h"

using namespace brindle::test;

namespace {

const QString kFiles = "/api/mailbox/files";
// Must not occur in the content of a part, as it would end that part early.
const QByteArray kBoundary = "brindle-test-boundary";

// The headers are whole lines without their line ends. They are sent unchecked, so a part can also
// carry a broken or an extra header.
struct Part {
    QList<QByteArray> headers;
    QByteArray content;
};

// A part becomes "--boundary", its header lines, an empty line and the content, with CRLF after
// each. Nothing is escaped or corrected on the way.
QByteArray multipart(const QList<Part>& parts) {
    QByteArray body;
    for (const Part& part : parts) {
        body += "--" + kBoundary + "\r\n";
        for (const QByteArray& header : part.headers)
            body += header + "\r\n";
        // The empty line ends the headers. The CRLF after the content belongs to the next boundary
        // and not to the file: "a,b\r\n" still arrives as 5 bytes.
        body += "\r\n" + part.content + "\r\n";
    }
    // The two extra hyphens at the end mark the last boundary; with an empty list this is the
    // whole body.
    return body + "--" + kBoundary + "--\r\n";
}

// The caller writes the file name parameter itself, so both filename= and filename*= can be sent.
// The field name is fixed to the one the route accepts.
Part filePart(const QByteArray& disposition, const QByteArray& type, const QByteArray& content) {
    return {
        {"Content-Disposition: form-data; name=\"files\"; " + disposition, "Content-Type: " + type},
        content};
}

// An entry that is no object, or has no name, becomes "(raw)" and so keeps its place in the
// expected lists. The object test comes first because value() throws on other JSON types.
std::vector<std::string> names(const Json& items) {
    std::vector<std::string> found;
    for (const Json& item : items)
        found.push_back(item.is_object() && item.contains("name") ? item.value("name", "")
                                                                  : "(raw)");
    return found;
}

// GoogleTest builds a new fixture object for each test, so the account and token made in SetUp()
// are not carried from one test to the next.
class EmulatorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        account = createMailAccount("files");
        token = emulator.openSession(account.address).toUtf8();
    }

    Json snapshot(const QString& query) {
        const auto reply = emulator.send("GET", kFiles + "?" + query, {}, token);
        // Not fatal, because the fatal checks of GoogleTest cannot be used in a function that
        // returns a value.
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json()["snapshot"];
    }

    EmulatorControl::Reply upload(const QList<Part>& parts) {
        // The boundary named in the header has to be the one multipart() writes, or the body
        // cannot be split into parts.
        return emulator.send("POST", kFiles, multipart(parts), token,
                             "multipart/form-data; boundary=" + kBoundary);
    }

    EmulatorControl::Reply send(const QByteArray& method, const QString& path, const Json& body) {
        return emulator.send(method, path, QByteArray::fromStdString(body.dump()), token);
    }

    EmulatorControl emulator;
    MailAccount account;
    QByteArray token;
};

} // namespace

// The steps share one growing set of files: two seeded, then three uploaded, then listed. The
// exact totals hold only at that point, before the size tests add another file.
TEST_F(EmulatorFiles, ListsPagesAndRecordsEachUploadsRawPartHeaders) {
    // The fixed dates lie in the past, which puts these two behind the uploads in the listing. The
    // raw entries are malformed on purpose: a size given as text and an entry that is no object.
    const Json seeded = emulator.describeFiles(
        account.address, {{"items",
                           {{{"name", "견적서.pdf"},
                             {"mimeType", "application/pdf"},
                             {"content", "%PDF-1.4 quote"},
                             {"subject", "견적 요청"},
                             {"createdAt", "2025-01-02T00:00:00.000Z"}},
                            {{"name", "photo.png"},
                             {"mimeType", "image/png"},
                             {"createdAt", "2025-01-03T00:00:00.000Z"}}}},
                          {"rawItems", {{{"id", "odd"}, {"sizeBytes", "12kb"}}, "not an object"}}});
    // The raw entries are not handed back, just the two real files.
    ASSERT_EQ(seeded.size(), 2u);

    // A client that encodes the name as browsers do, and one whose name breaks the header.
    const QByteArray hostile = "filename=\"a%22%0D%0AContent-Type: text/html.txt\"";
    const auto uploaded =
        upload({filePart(hostile, "text/plain", "hello"),
                filePart("filename*=UTF-8''%ED%95%9C%EA%B8%80.csv", "text/csv", "a,b\r\n")});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    // A plain filename= is taken literally, whereas filename*= is decoded: %ED%95%9C is 한 and
    // %EA%B8%80 is 글.
    EXPECT_EQ(names(uploaded.json()["items"]),
              (std::vector<std::string>{"a%22%0D%0AContent-Type: text/html.txt", "한글.csv"}));
    // Here the name really breaks out: it ends after "a", and the rest has become a header line of
    // its own.
    const auto broken = upload({{{"Content-Disposition: form-data; name=\"files\"; filename=\"a\"",
                                  "Content-Type: text/html.txt\"", "Content-Type: text/plain"},
                                 "x"}});
    ASSERT_EQ(broken.status, 200);

    const Json uploads = emulator.fileUploads(account.address);
    // The record has one entry per file, not per request: 0 and 1 come from the first upload, 2
    // from the broken one.
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0]["partHeaders"],
              Json({"Content-Disposition: form-data; name=\"files\"; " + hostile.toStdString(),
                    "Content-Type: text/plain"}));
    EXPECT_EQ(uploads[2]["partHeaders"].size(), 3u) << "an added header line shows";
    EXPECT_EQ(uploads[0]["requestContentType"],
              "multipart/form-data; boundary=" + kBoundary.toStdString());
    // The newest request logged for this path is the broken upload, which used the same boundary
    // as the first.
    EXPECT_EQ(emulator.requests(kFiles, QString::fromUtf8(token)).back()["headers"]["content-type"],
              uploads[0]["requestContentType"])
        << "the log shows the client's own content type";

    // Newest first; the raw items end page 1 and count nowhere.
    const Json first = snapshot("filter=all&page=1&pageSize=3");
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"items", "page", "pageSize", "hasMore", "totalCount",
                                              "mailAttachmentCount", "mailAttachmentBytes",
                                              "manualFileCount", "manualFileBytes", "quotaBytes",
                                              "quotaUsedBytes", "quotaUsagePercent"}));
    // Five entries on a page of size 3: three real files and the two raw ones. Within one request
    // the later part counts as the newer, so 한글.csv stands before the name sent ahead of it.
    EXPECT_EQ(names(first["items"]),
              (std::vector<std::string>{"a", "한글.csv", "a%22%0D%0AContent-Type: text/html.txt",
                                        "(raw)", "(raw)"}));
    EXPECT_EQ(first["hasMore"], true);
    // Two seeded files and three uploads; the raw entries would make it 7.
    EXPECT_EQ(first["totalCount"], 5);
    EXPECT_EQ(first["manualFileCount"], 3);
    // The contents are "x", "hello" and "a,b\r\n".
    EXPECT_EQ(first["manualFileBytes"], 1 + 5 + 5);
    EXPECT_EQ(first["mailAttachmentCount"], 2);
    // The sum of the uploads alone: the seeded PDF has content too but uses no quota.
    EXPECT_EQ(first["quotaUsedBytes"], 11);
    // 10 GiB, 10 x 1024 x 1024 x 1024, which is too large for a 32-bit integer.
    EXPECT_EQ(first["quotaBytes"], 10737418240LL);
    EXPECT_TRUE(first["quotaUsagePercent"].is_number_float());
    const Json second = snapshot("filter=all&page=2&pageSize=3");
    // The remaining two of the five files, without raw entries, since those come with page 1.
    EXPECT_EQ(names(second["items"]), (std::vector<std::string>{"photo.png", "견적서.pdf"}));
    EXPECT_EQ(second["hasMore"], false);

    struct Query {
        QString query;
        std::vector<std::string> expected;
    };
    // The raw entries pass every filter and search on page 1. The second row leaves four files
    // that are no image, so page 2 of size 2 holds the two oldest. "PHOTO" finds photo.png, so the
    // search ignores case.
    for (const Query& row : std::vector<Query>{
             {"filter=image", {"photo.png", "(raw)", "(raw)"}},
             {"filter=file&page=2&pageSize=2",
              {"a%22%0D%0AContent-Type: text/html.txt", "견적서.pdf"}},
             {"filter=all&q=" + QUrl::toPercentEncoding("PHOTO"), {"photo.png", "(raw)", "(raw)"}},
             {"filter=all&q=" + QUrl::toPercentEncoding("한글"), {"한글.csv", "(raw)", "(raw)"}},
         })
        EXPECT_EQ(names(snapshot(row.query)["items"]), row.expected) << row.query.toStdString();
    EXPECT_EQ(emulator.send("GET", kFiles + "?filter=video", {}, token).status, 400);

    struct Refused {
        QList<Part> parts;
        int status;
    };
    // An empty file and a wrong field name are bad input with 400. A file one byte over the limit,
    // 25 x 1024 x 1024 + 1 = 26214401, is too large and gets 413.
    for (const Refused& row : std::vector<Refused>{
             {{filePart("filename=\"empty.txt\"", "text/plain", "")}, 400},
             {{filePart("filename=\"big.bin\"", "application/octet-stream",
                        QByteArray(26214401, 'x'))},
              413},
             {{{{"Content-Disposition: form-data; name=\"other\""}, "x"}}, 400},
         })
        EXPECT_EQ(upload(row.parts).status, row.status);
    // This one is stored, so it must come after the listings and totals above.
    EXPECT_EQ(upload({filePart("filename=\"max.bin\"", "application/octet-stream",
                               QByteArray(26214400, 'x'))})
                  .status,
              200)
        << "exactly 25 MiB is stored";
    EXPECT_EQ(emulator.send("GET", kFiles).status, 401);
}

// Follows three files through their life: a PDF and an image that came by mail and one upload. The
// deletions stand last because the steps before them need the files.
TEST_F(EmulatorFiles, ServesSharesAndDeletesWhatItLists) {
    const Json seeded = emulator.describeFiles(
        account.address,
        {{"items",
          {{{"name", "견적서.pdf"}, {"mimeType", "application/pdf"}, {"content", "%PDF-1.4"}},
           {{"name", "photo.png"}, {"mimeType", "image/png"}}}}});
    const std::string pdf = seeded[0]["id"];
    const std::string photo = seeded[1]["id"];
    // The one upload; the count of the "all" deletion below depends on it.
    ASSERT_EQ(upload({filePart("filename=\"mine.txt\"", "text/plain", "mine")}).status, 200);

    const auto download =
        emulator.send("GET", QString::fromStdString(seeded[0]["downloadUrl"]), {}, token);
    EXPECT_EQ(download.body, "%PDF-1.4");
    // A name outside ASCII is sent percent-encoded as UTF-8: %EA%B2%AC is 견.
    EXPECT_EQ(download.header("Content-Disposition"),
              "attachment; filename*=UTF-8''%EA%B2%AC%EC%A0%81%EC%84%9C.pdf");
    const auto preview =
        emulator.send("GET", QString::fromStdString(seeded[1]["previewUrl"]), {}, token);
    // No content was given for this image, so the emulator supplies a picture itself. The bytes
    // are the signature that opens a PNG file.
    EXPECT_TRUE(preview.body.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(preview.header("Content-Type"), "image/png");
    // A PDF has no preview: the listing says null, and asking for the address anyway gives 404.
    EXPECT_TRUE(seeded[0]["previewUrl"].is_null());
    EXPECT_EQ(
        emulator.send("GET", kFiles + "/" + QString::fromStdString(pdf) + "/preview", {}, token)
            .status,
        404);

    // Every enable makes a new link; the old one stops working.
    const QString share = kFiles + "/" + QString::fromStdString(photo) + "/share";
    const Json once =
        send("PATCH", share, {{"enabled", true}, {"access", "public"}}).json()["share"];
    const Json twice =
        send("PATCH", share, {{"enabled", true}, {"access", "public"}}).json()["share"];
    EXPECT_EQ(once["access"], "public");
    EXPECT_EQ(once["enabled"], true);
    EXPECT_NE(once["url"], twice["url"]);
    // Sent without a token, like the next request, so the replaced link is the sole difference
    // between 404 and 200.
    EXPECT_EQ(emulator.send("GET", QString::fromStdString(once["url"])).status, 404);
    EXPECT_EQ(emulator.send("GET", QString::fromStdString(twice["url"])).status, 200)
        << "public: no login";
    const Json owner =
        send("PATCH", share, {{"enabled", true}, {"access", "owner"}}).json()["share"];
    // A live link for the owner answers 401 without a login, not the 404 of a replaced link.
    EXPECT_EQ(emulator.send("GET", QString::fromStdString(owner["url"])).status, 401);
    EXPECT_EQ(emulator.send("GET", QString::fromStdString(owner["url"]), {}, token).status, 200);
    // Switching off clears the address but still reports the access that was sent.
    EXPECT_EQ(send("PATCH", share, {{"enabled", false}, {"access", "owner"}}).json(),
              Json({{"share", {{"access", "owner"}, {"enabled", false}, {"url", nullptr}}}}));
    // The access value is compared with its case, unlike addresses and searches.
    EXPECT_EQ(send("PATCH", share, {{"enabled", true}, {"access", "PUBLIC"}}).status, 400);
    EXPECT_EQ(
        send("PATCH", kFiles + "/nope/share", {{"enabled", true}, {"access", "owner"}}).status,
        404);

    EXPECT_EQ(send("DELETE", kFiles, {{"itemIds", {pdf}}}).json()["deletedCount"], 1);
    // "all" covers uploads: mine.txt goes, while photo.png, which came by mail, stays and is the
    // one file left below. The PDF was removed before by its id.
    EXPECT_EQ(send("DELETE", kFiles, {{"all", true}}).json()["deletedCount"], 1) << "uploads only";
    // The ids must be a list, even for one file.
    EXPECT_EQ(send("DELETE", kFiles, {{"itemIds", "x"}}).status, 400);
    const Json left = snapshot("filter=all");
    EXPECT_EQ(names(left["items"]), std::vector<std::string>{"photo.png"});
    EXPECT_EQ(left["manualFileCount"], 0);
}

// The second origin is another server address on the same machine, reachable over HTTPS and HTTP.
// A file can lead there in two ways, by the address in the listing or by a redirect, and the test
// takes both.
TEST_F(EmulatorFiles, SecondOriginServesPointedFilesAndRecordsWhatArrives) {
    const Json origin = emulator.secondOrigin();
    const std::string https = origin["httpsUrl"];
    const std::string http = origin["httpUrl"];
    ASSERT_TRUE(https.starts_with("https://127.0.0.1:"));
    ASSERT_TRUE(http.starts_with("http://127.0.0.1:"));
    EXPECT_NE(https, emulator.baseUrl().toStdString());

    const Json seeded = emulator.describeFiles(
        account.address, {{"items", {{{"name", "photo.png"}, {"mimeType", "image/png"}}}}});
    const QString id = QString::fromStdString(seeded[0]["id"]);

    // Directly: the listing hands out the other origin's address.
    const Json direct =
        emulator.pointFileAtSecondOrigin(account.address, id, {{"target", "download"}});
    const std::string url = direct["url"];
    EXPECT_TRUE(url.starts_with(https + "/blobs/"));
    EXPECT_EQ(snapshot("filter=all")["items"][0]["downloadUrl"], url);
    // The address is absolute, so sendTo() is used with its own headers. The token is a made-up
    // marker that is easy to find in the record.
    const auto fetched =
        emulator.sendTo("GET", QString::fromStdString(url), {},
                        {{"Authorization", "Bearer leaked"}, {"X-Probe", "direct"}});
    EXPECT_TRUE(fetched.body.startsWith("\x89PNG"));
    // The record is searched by path alone, so scheme, host and port are cut off.
    const Json seen = emulator.secondOriginRequests(QUrl(QString::fromStdString(url)).path());
    // Exactly one: listing the file did not fetch it.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["scheme"], "https");
    EXPECT_EQ(seen[0]["headers"]["authorization"], "Bearer leaked") << "what arrives is recorded";
    EXPECT_EQ(seen[0]["headers"]["x-probe"], "direct");

    // By a redirect from the API's own address, here to plain HTTP.
    const Json redirected = emulator.pointFileAtSecondOrigin(
        account.address, id,
        {{"target", "preview"}, {"via", "redirect"}, {"scheme", "http"}, {"status", 307}});
    // The client call does not follow redirects, so status and Location can be checked here and
    // the second hop is made by hand below.
    const auto hop = emulator.send("GET", kFiles + "/" + id + "/preview", {}, token);
    EXPECT_EQ(hop.status, 307);
    EXPECT_EQ(hop.header("Location").toStdString(), redirected["url"].get<std::string>());
    EXPECT_TRUE(redirected["url"].get<std::string>().starts_with(http + "/blobs/"));
    // Sent without a token: the second origin serves the file to whoever has its address.
    EXPECT_TRUE(emulator.sendTo("GET", QString::fromUtf8(hop.header("Location")))
                    .body.startsWith("\x89PNG"));

    // Content can also be published without a mail file behind it, and the same bytes are then
    // served under both schemes.
    const Json blob = emulator.publishOnSecondOrigin("plain bytes", "text/plain");
    EXPECT_EQ(emulator.sendTo("GET", QString::fromStdString(blob["httpUrl"])).body, "plain bytes");
    EXPECT_EQ(emulator.sendTo("GET", QString::fromStdString(blob["httpsUrl"])).body, "plain bytes");
}
