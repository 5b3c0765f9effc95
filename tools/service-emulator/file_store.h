#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "json.h"
#include "multipart_body.h"

namespace emulator {

// One stored file of an account's file drawer: kept from mail or uploaded by hand.
struct StoredFile {
    std::string id;
    std::string name;
    std::string mimeType;
    std::string source;
    std::string direction; // "uploaded" for the user's own uploads
    std::string createdAt;
    std::optional<std::string> subject;
    uint64_t sizeBytes = 0;
    // None for a seeded size without content: content() makes filler then.
    std::shared_ptr<const std::string> bytes;
    std::string shareAccess = "owner";
    bool shareEnabled = false;
    std::string shareToken;
    // Where the listing points instead of the API's own addresses (another origin).
    std::string downloadUrl;
    std::string previewUrl;
    // Where the API's own addresses redirect to, with the status.
    std::string downloadRedirect;
    std::string previewRedirect;
    int redirectStatus = 302;
    long long sequence = 0;

    std::shared_ptr<const std::string> content() const;
    bool isImage() const { return mimeType.rfind("image/", 0) == 0; }
    bool uploaded() const { return direction == "uploaded"; }
    Json listing() const;
};

// The file drawers of all accounts, with each account's quota and the raw part headers
// of every upload.
class FileStore {
public:
    static constexpr uint64_t kDefaultQuota = 10ull * 1024 * 1024 * 1024;
    static constexpr uint64_t kMaxFileBytes = 25ull * 1024 * 1024;

    // Applies the seed accounts' "files" descriptions (see describe).
    explicit FileStore(const Json& seed);

    // A test's or seed's files: "items" (descriptions, README), "rawItems" (sent as they
    // are at the end of page 1), "quotaBytes", "clear". Gives the listing of the new items.
    Json describe(const std::string& email, const Json& description);
    Json snapshot(const std::string& email, const std::string& filter, const std::string& query,
                  long long page, long long pageSize);
    // Stores the uploaded parts, or gives why not (the quota).
    std::optional<std::string> upload(const std::string& email, std::vector<MultipartPart> files,
                                      const std::string& requestContentType, Json& added);
    size_t remove(const std::string& email, bool all, const std::vector<std::string>& ids);
    std::optional<Json> share(const std::string& email, const std::string& id, bool enabled,
                              const std::string& access);
    std::optional<StoredFile> file(const std::string& email, const std::string& id);
    // The shared file of the link and its owner.
    std::optional<std::pair<std::string, StoredFile>> sharedFile(const std::string& token);
    // Changes one file's addresses (second origin); gives its listing.
    std::optional<Json> update(const std::string& email, const std::string& id,
                               const std::function<void(StoredFile&)>& change);
    Json uploads(const std::string& email);

private:
    struct Drawer {
        std::vector<StoredFile> files;
        Json rawItems = Json::array();
        uint64_t quotaBytes = kDefaultQuota;
        Json uploads = Json::array();
    };

    Drawer& drawerLocked(const std::string& email);
    StoredFile* findLocked(Drawer& drawer, const std::string& id);
    std::string nextIdLocked();

    std::mutex mutex_;
    std::unordered_map<std::string, Drawer> drawers_;
    long long nextSequence_ = 1;
};

} // namespace emulator
