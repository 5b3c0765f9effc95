/*
 * Checks the helpers that turn stored file data into display texts and next states: sizes, types,
 * badges, source labels, dates, merged pages, share changes, zoom and the neighbouring file. They
 * are called with plain values and compared by result, so no widget, fixture or shared state is
 * involved. Several tests walk a table whose entries stand on both sides of a limit and print the
 * failing input.
 */
#include <gtest/gtest.h>

#include "files/file_texts.h"

using namespace brindle;

namespace {

StoredFileInfo fileWith(const QString& id, const QString& name) {
    StoredFileInfo file;
    file.id = id;
    file.name = name;
    return file;
}

// Writing id=name shows both where an item stands and which page its data came from.
QStringList namesOf(const FilePage& page) {
    QStringList names;
    for (const StoredFileInfo& file : page.items)
        names.append(file.id + u'=' + file.name);
    return names;
}

} // namespace

TEST(FileTexts, StorageSizesTakeOneDecimalBelowTenOfAUnit) {
    // The unit is picked before rounding: 10239 bytes are 9.999 KB, still below ten, so the
    // decimal stays and rounds to 10.0, and 1048575 bytes stay in KB. Gigabytes keep the decimal
    // at ten as well.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},          {1023, "1023 B"},       {1024, "1.0 KB"},         {1536, "1.5 KB"},
        {10239, "10.0 KB"},  {10240, "10 KB"},       {1048575, "1024 KB"},     {5242880, "5.0 MB"},
        {10485760, "10 MB"}, {1073741824, "1.0 GB"}, {10737418240, "10.0 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatStorageSize(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(FileTexts, TypesAndBadgesComeFromTheLastExtension) {
    // The type follows the text after the last dot, whatever its case. A name without a dot is
    // looked up whole, which is why "zip" has a type while "report" gets the general one.
    const std::pair<const char*, const char*> types[] = {
        {"a.png", "image/png"},
        {"PHOTO.JPG", "image/jpeg"},
        {"x.jpeg", "image/jpeg"},
        {"a.b.svg", "image/svg+xml"},
        {"page.HTM", "text/html"},
        {"t.csv", "text/csv"},
        {"zip", "application/zip"},
        {"report", "application/octet-stream"},
        {"a.", "application/octet-stream"},
        {"a.tar.gz", "application/octet-stream"},
    };
    for (const auto& [name, type] : types)
        EXPECT_EQ(fileMimeTypeForName(name), type) << name;

    // Characters other than Latin letters and digits are dropped and five are kept at most:
    // "m-p_4!" gives MP4. With no dot, or nothing left after it, the badge is FILE.
    const std::pair<const char*, const char*> badges[] = {
        {"report.pdf", "PDF"}, {"archive.tar.gz", "GZ"}, {"data.spreadsheet", "SPREA"},
        {"x.m-p_4!", "MP4"},   {"trailing.", "FILE"},    {"noext", "FILE"},
        {"odd.!!", "FILE"},    {"한글.한글", "FILE"},    {".env", "ENV"},
    };
    for (const auto& [name, badge] : badges)
        EXPECT_EQ(fileTypeBadge(QString::fromUtf8(name)), badge) << name;

    StoredFileInfo file;
    EXPECT_EQ(fileSourceLabel(file), "보관 파일") << "inbound by default";
    file.direction = "uploaded";
    EXPECT_EQ(fileSourceLabel(file), "직접 업로드");
    // The direction is compared with its case, so this value counts as inbound.
    file.direction = "Uploaded";
    EXPECT_EQ(fileSourceLabel(file), "보관 파일");
}

TEST(FileTexts, DatesReadInTheGivenZoneInKorean) {
    const QTimeZone seoul("Asia/Seoul");
    // Stops here on a system without time zone data, as the hours below rest on Seoul being UTC+9.
    ASSERT_TRUE(seoul.isValid());
    const auto at = [](const char* iso) {
        return std::optional<QDateTime>(QDateTime::fromString(iso, Qt::ISODate));
    };
    EXPECT_EQ(formatFileDate(at("2025-01-02T06:04:05Z"), seoul), "2025. 1. 2. 오후 3:04");
    // 15:09 UTC plus 9 hours is 00:09 the next day, so day and month roll over, and midnight reads
    // as 12.
    EXPECT_EQ(formatFileDate(at("2025-11-30T15:09:00Z"), seoul), "2025. 12. 1. 오전 12:09");
    EXPECT_EQ(formatFileDate(at("2025-03-04T23:59:00+09:00"), QTimeZone::utc()),
              "2025. 3. 4. 오후 2:59");
    EXPECT_EQ(formatFileDate(std::nullopt, seoul), "날짜 정보 없음");
}

TEST(FileTexts, MergedPagesUpdateRepeatedFilesInPlace) {
    FilePage older;
    older.items = {fileWith("a", "1"), fileWith("b", "1"), fileWith("c", "1")};
    older.hasMore = true;
    FilePage newer;
    newer.items = {fileWith("d", "2"), fileWith("b", "2"), fileWith("e", "2")};
    newer.page = 2;
    newer.totalCount = 5;
    // The repeated b keeps its second place but takes the newer data; d and e are appended, which
    // makes 3 + 3 - 1 = 5 items. Page number, hasMore and total come from the newer page.
    const FilePage merged = mergeFilePages(older, newer);
    EXPECT_EQ(namesOf(merged), (QStringList{"a=1", "b=2", "c=1", "d=2", "e=2"}));
    EXPECT_EQ(merged.page, 2);
    EXPECT_FALSE(merged.hasMore);
    EXPECT_EQ(merged.totalCount, 5);
}

TEST(FileTexts, ShareChangesKeepOrEndTheLink) {
    StoredFileInfo file = fileWith("a", "a.txt");
    file.shareUrl = "/share/old";
    file.shareEnabled = true;
    const StoredFileInfo renewed = file.withShare("public", true, QStringLiteral("/share/new"));
    EXPECT_EQ(renewed.shareUrl, "/share/new");
    EXPECT_EQ(renewed.shareAccess, "public");
    // Without a new link the old one stays. This also shows that the call above returned a changed
    // copy and left the file alone.
    EXPECT_EQ(file.withShare("owner", true, std::nullopt).shareUrl, "/share/old");
    // Ending the share drops the link even when a new one is passed.
    const StoredFileInfo ended = file.withShare("owner", false, QStringLiteral("/share/new"));
    EXPECT_FALSE(ended.shareUrl);
    EXPECT_FALSE(ended.shareEnabled);
    EXPECT_EQ(ended.name, "a.txt");
}

TEST(FileTexts, WheelZoomStepsWithinOneToFive) {
    EXPECT_EQ(zoomScaleAfterWheel(1.0, 120), 1.0) << "down at 1.0 changes nothing";
    EXPECT_EQ(zoomScaleAfterWheel(1.0, 0), 1.0) << "no movement counts as down";
    double scale = 1.0;
    // A negative delta zooms in. The comparison after the loop is exact, so the scale must land on
    // the limit itself and not a rounding error beside it.
    for (int notch = 0; notch < 20; ++notch)
        scale = zoomScaleAfterWheel(scale, -120);
    EXPECT_EQ(scale, 5.0);
    EXPECT_EQ(zoomScaleAfterWheel(scale, -120), 5.0);
    EXPECT_DOUBLE_EQ(zoomScaleAfterWheel(5.0, 120), 4.8);
}

TEST(FileTexts, AdjacentFilesStopAtBothEnds) {
    // There is no wrapping round: 8 + 1 = 9 equals the count and gives no target.
    const struct {
        int current, step, count;
        std::optional<int> target;
    } cases[] = {
        {0, -1, 1, std::nullopt},
        {0, 1, 1, std::nullopt},
        {0, 1, 2, 1},
        {1, 1, 2, std::nullopt},
        {1, -1, 2, 0},
        {4, 1, 9, 5},
        {8, 1, 9, std::nullopt},
        {0, -1, 9, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjacentFileIndex(c.current, c.step, c.count), c.target)
            << c.current << " " << c.step << " " << c.count;
}
