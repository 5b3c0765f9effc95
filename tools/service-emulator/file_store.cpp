/*
 * Keeps each account's files in memory and answers the routes' questions about them. Seeds and
 * tests add files through describe, users through upload, and both kinds end up in the same
 * Drawer, told apart by direction. Public methods lock the one mutex and then use the helpers
 * ending in Locked, which expect it to be held and must not lock again. Results leave as copies or
 * JSON, so callers hold no reference into a drawer after the lock is released.
 */
#include "file_store.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "emulator_state.h"
#include "png_image.h"
#include "text_codec.h"
#include "time_text.h"

namespace emulator {

namespace {

// Limits the filler that content() allocates for one file, whatever size a seed declares.
constexpr size_t kMaxFillerBytes = 64 * 1024 * 1024;

// Reads "#3366cc" as 0x3366cc. Otherwise the name's hash is used, and the OR lifts each channel to
// at least 0x60: 0x102030 becomes 0x706070.
uint32_t colourOf(const Json& description) {
    const Json& given = member(member(description, "image"), "color");
    const std::string colour = given.is_string() ? given.get<std::string>() : "";
    if (colour.size() == 7 && colour[0] == '#')
        return uint32_t(std::stoul(colour.substr(1), nullptr, 16));
    // A colour of its own per name, not too dark.
    return uint32_t(std::hash<std::string>{}(member(description, "name").dump())) | 0x606060;
}

// The first source present wins: contentBase64, then content, then a generated picture for image
// types, 480 by 360 unless given. Null means no bytes, which leaves StoredFile::content to make
// filler.
std::shared_ptr<const std::string> contentOf(const Json& description, bool image) {
    if (description.contains("contentBase64")) {
        auto bytes = base64Decode(description["contentBase64"].get<std::string>());
        if (!bytes)
            throw std::invalid_argument("contentBase64 is not base64");
        return std::make_shared<const std::string>(std::move(*bytes));
    }
    if (description.contains("content"))
        return std::make_shared<const std::string>(description["content"].get<std::string>());
    if (image) {
        const Json& size = member(description, "image");
        return std::make_shared<const std::string>(
            shadedPng(size.is_object() ? size.value("width", 480) : 480,
                      size.is_object() ? size.value("height", 360) : 360, colourOf(description)));
    }
    return nullptr;
}

// Times are compared as text, which follows time order only while they share one ISO format and
// zone. The sequence breaks ties, so files created in the same instant keep a fixed order across
// pages.
bool newerFirst(const StoredFile& a, const StoredFile& b) {
    if (a.createdAt != b.createdAt)
        return a.createdAt > b.createdAt;
    return a.sequence > b.sequence;
}

} // namespace

// Stored bytes are shared, not copied. Filler is built anew on each call and capped, so a file
// declared as 100 MiB is listed with that size but sends 64 MiB.
std::shared_ptr<const std::string> StoredFile::content() const {
    if (bytes)
        return bytes;
    return std::make_shared<const std::string>(std::min<uint64_t>(sizeBytes, kMaxFillerBytes), 'x');
}

Json StoredFile::listing() const {
    const std::string base = "/api/mailbox/files/" + id;
    // A preview address set from outside is used even for a file that is no image; without one,
    // images get the API's address and other files null.
    const Json preview = !previewUrl.empty() ? Json(previewUrl)
                         : isImage()         ? Json(base + "/preview")
                                             : Json();
    return {{"id", id},
            {"name", name},
            {"mimeType", mimeType},
            {"sizeBytes", sizeBytes},
            {"source", source},
            {"direction", direction},
            {"isImage", isImage()},
            {"createdAt", createdAt},
            {"downloadUrl", downloadUrl.empty() ? base + "/download" : downloadUrl},
            {"previewUrl", preview},
            {"subject", subject ? Json(*subject) : Json()},
            {"shareAccess", shareAccess},
            {"shareEnabled", shareEnabled},
            {"shareUrl", shareEnabled ? Json("/share/" + shareToken) : Json()}};
}

// Runs each seeded account through describe, so seeds and the control route accept the same
// description.
FileStore::FileStore(const Json& seed) {
    forEachSeeded(seed, "files", [this](const std::string& email, const Json& description) {
        describe(email, description);
    });
}

// Needs the mutex held. Creates an empty drawer with the default quota for an unknown account, so
// lookups never fail; the lower-case key makes addresses match in any case.
FileStore::Drawer& FileStore::drawerLocked(const std::string& email) {
    return drawers_[lowerCase(email)];
}

// The pointer leads into the vector, so it is valid only under the lock and until files are added
// or removed.
StoredFile* FileStore::findLocked(Drawer& drawer, const std::string& id) {
    auto it = std::find_if(drawer.files.begin(), drawer.files.end(),
                           [&](const StoredFile& file) { return file.id == id; });
    return it == drawer.files.end() ? nullptr : &*it;
}

// Does not advance the counter. Callers take the id first and then increment nextSequence_, so
// file "f7" has sequence 7.
std::string FileStore::nextIdLocked() {
    return "f" + std::to_string(nextSequence_);
}

Json FileStore::describe(const std::string& email, const Json& description) {
    std::lock_guard lock(mutex_);
    Drawer& drawer = drawerLocked(email);
    // Empties the files and raw items but keeps the quota and the upload records.
    if (description.value("clear", false)) {
        drawer.files.clear();
        drawer.rawItems = Json::array();
    }
    // An absent quota keeps the current one, so a later description can add files without
    // resetting it.
    drawer.quotaBytes = description.value("quotaBytes", drawer.quotaBytes);
    for (const auto& raw : member(description, "rawItems"))
        drawer.rawItems.push_back(raw);
    Json listed = Json::array();
    const auto now = Clock::now();
    // Missing items come back as null, whose size is 0, so the loop is skipped and an empty array
    // is returned.
    const Json& items = member(description, "items");
    for (size_t index = 0; index < items.size(); ++index) {
        const Json& item = items[index];
        StoredFile file;
        file.id = item.value("id", nextIdLocked());
        file.sequence = nextSequence_++;
        file.name = item.value("name", "file");
        file.mimeType = item.value("mimeType", "application/octet-stream");
        file.source = item.value("source", "mail");
        file.direction = item.value("direction", "inbound");
        // Items without a time are spaced an hour apart into the past: the first is one hour old,
        // the second two, so the listing keeps the order of the description.
        file.createdAt = item.value("createdAt", isoUtc(now - std::chrono::hours(index + 1)));
        if (item.contains("subject"))
            file.subject = item["subject"].get<std::string>();
        // Needs mimeType set already, since isImage decides whether a picture is generated.
        file.bytes = contentOf(item, file.isImage());
        // A declared size stands, so a seed can fill a quota without the bytes.
        file.sizeBytes = item.contains("sizeBytes") ? item["sizeBytes"].get<uint64_t>()
                         : file.bytes               ? file.bytes->size()
                                                    : 0;
        // Anything other than "public" becomes "owner", so an unknown value does not open the file
        // to everyone.
        file.shareAccess = item.value("shareAccess", "owner") == "public" ? "public" : "owner";
        file.shareEnabled = item.value("shareEnabled", false);
        if (file.shareEnabled)
            file.shareToken = randomToken();
        // Listed before the move below, which leaves file without its values.
        listed.push_back(file.listing());
        drawer.files.push_back(std::move(file));
    }
    return listed;
}

Json FileStore::snapshot(const std::string& email, const std::string& filter,
                         const std::string& query, long long page, long long pageSize) {
    std::lock_guard lock(mutex_);
    Drawer& drawer = drawerLocked(email);
    // Pointers avoid copying files for sorting; they hold because the drawer does not change under
    // the lock.
    std::vector<const StoredFile*> matching;
    // The totals cover the whole drawer, counted before the filter and query apply, whereas
    // totalCount counts only the matches.
    uint64_t mailCount = 0, mailBytes = 0, manualCount = 0, manualBytes = 0;
    for (const StoredFile& file : drawer.files) {
        (file.uploaded() ? manualCount : mailCount) += 1;
        (file.uploaded() ? manualBytes : mailBytes) += file.sizeBytes;
        // For "image" this keeps images; for "file" the left side is false, so it keeps everything
        // that is no image.
        const bool kind = filter == "all" || (filter == "image") == file.isImage();
        if (kind &&
            (query.empty() || lowerCase(file.name).find(lowerCase(query)) != std::string::npos))
            matching.push_back(&file);
    }
    std::sort(matching.begin(), matching.end(),
              [](const StoredFile* a, const StoredFile* b) { return newerFirst(*a, *b); });
    Json items = Json::array();
    // Page 3 with 60 per page starts at index 120. A start past the end gives an empty page, and
    // hasMore is then false.
    const size_t start = size_t((page - 1) * pageSize);
    for (size_t i = start; i < matching.size() && i < start + size_t(pageSize); ++i)
        items.push_back(matching[i]->listing());
    // Raw items come on top of the page size and are not in totalCount; they appear even when the
    // filter matches nothing.
    if (page == 1) {
        for (const auto& raw : drawer.rawItems)
            items.push_back(raw);
    }
    // Scaling by 10000 and dividing by 100 after rounding keeps two decimals: 123456789 bytes of
    // 10 GiB give 115, then 1.15. Only uploads count, and a zero quota gives 0 instead of a
    // division by zero.
    const double percent =
        drawer.quotaBytes
            ? std::round(double(manualBytes) * 10000.0 / double(drawer.quotaBytes)) / 100.0
            : 0.0;
    return {{"items", items},
            {"page", page},
            {"pageSize", pageSize},
            {"hasMore", start + size_t(pageSize) < matching.size()},
            {"totalCount", matching.size()},
            {"mailAttachmentCount", mailCount},
            {"mailAttachmentBytes", mailBytes},
            {"manualFileCount", manualCount},
            {"manualFileBytes", manualBytes},
            {"quotaBytes", drawer.quotaBytes},
            {"quotaUsedBytes", manualBytes},
            {"quotaUsagePercent", percent}};
}

std::optional<std::string> FileStore::upload(const std::string& email,
                                             std::vector<MultipartPart> files,
                                             const std::string& requestContentType, Json& added) {
    std::lock_guard lock(mutex_);
    Drawer& drawer = drawerLocked(email);
    // Sums the existing uploads and the whole new batch before storing anything, so a refusal
    // changes neither the files nor added. Mail files take no quota, and filling it exactly is
    // allowed.
    uint64_t used = 0;
    for (const StoredFile& file : drawer.files)
        used += file.uploaded() ? file.sizeBytes : 0;
    for (const MultipartPart& part : files)
        used += part.content.size();
    if (used > drawer.quotaBytes)
        return "파일 보관 용량이 부족합니다.";
    added = Json::array();
    for (MultipartPart& part : files) {
        StoredFile file;
        file.id = nextIdLocked();
        file.sequence = nextSequence_++;
        file.name = part.fileName.value_or("file");
        file.mimeType = part.contentType.empty() ? "application/octet-stream" : part.contentType;
        file.source = "upload";
        file.direction = "uploaded";
        file.createdAt = isoUtc(Clock::now());
        // Read before the next line moves the content away, after which the part no longer has its
        // size.
        file.sizeBytes = part.content.size();
        file.bytes = std::make_shared<const std::string>(std::move(part.content));
        // Records the part as it arrived: a missing file name stays null and an empty type stays
        // empty, though the stored file gets defaults. remove leaves these records alone.
        drawer.uploads.push_back({{"id", file.id},
                                  {"fileName", part.fileName ? Json(*part.fileName) : Json()},
                                  {"contentType", part.contentType},
                                  {"sizeBytes", file.sizeBytes},
                                  {"partHeaders", part.headerLines},
                                  {"requestContentType", requestContentType}});
        added.push_back(file.listing());
        drawer.files.push_back(std::move(file));
    }
    return std::nullopt;
}

size_t FileStore::remove(const std::string& email, bool all, const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    auto& files = drawerLocked(email).files;
    const size_t before = files.size();
    // With all set, only uploads go and mail files stay; by id, either kind can go. Unknown ids
    // are ignored and a repeated id counts once, since the result is the difference in size.
    std::erase_if(files, [&](const StoredFile& file) {
        return all ? file.uploaded() : std::find(ids.begin(), ids.end(), file.id) != ids.end();
    });
    return before - files.size();
}

std::optional<Json> FileStore::share(const std::string& email, const std::string& id, bool enabled,
                                     const std::string& access) {
    std::lock_guard lock(mutex_);
    StoredFile* file = findLocked(drawerLocked(email), id);
    if (!file)
        return std::nullopt;
    file->shareAccess = access;
    file->shareEnabled = enabled;
    // Every enable makes a new link; the old one stops working.
    file->shareToken = enabled ? randomToken() : "";
    return Json{{"access", access},
                {"enabled", enabled},
                {"url", enabled ? Json("/share/" + file->shareToken) : Json()}};
}

// Returns a copy whose bytes stay shared, so a reply can still send them if the file is deleted
// after the lock is released.
std::optional<StoredFile> FileStore::file(const std::string& email, const std::string& id) {
    std::lock_guard lock(mutex_);
    const StoredFile* found = findLocked(drawerLocked(email), id);
    return found ? std::optional(*found) : std::nullopt;
}

std::optional<std::pair<std::string, StoredFile>> FileStore::sharedFile(const std::string& token) {
    std::lock_guard lock(mutex_);
    // Searches every drawer because a link names no account. Only enabled files match, which keeps
    // the empty tokens of unshared files out.
    for (const auto& [email, drawer] : drawers_) {
        for (const StoredFile& file : drawer.files) {
            if (file.shareEnabled && file.shareToken == token)
                return std::pair(email, file);
        }
    }
    return std::nullopt;
}

// The change runs under the lock, so no reader sees it half done, and the listing returned already
// includes it.
std::optional<Json> FileStore::update(const std::string& email, const std::string& id,
                                      const std::function<void(StoredFile&)>& change) {
    std::lock_guard lock(mutex_);
    StoredFile* file = findLocked(drawerLocked(email), id);
    if (!file)
        return std::nullopt;
    change(*file);
    return file->listing();
}

Json FileStore::uploads(const std::string& email) {
    std::lock_guard lock(mutex_);
    return drawerLocked(email).uploads;
}

} // namespace emulator
