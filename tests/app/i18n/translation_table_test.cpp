/*
 * Checks the shipped translation resources, first as plain JSON and then through the app's loader.
 * The key list gives the order and one object per language gives the cells; readTable joins them
 * into a Table that the fixture reads afresh for each test. Some tests compare cells with fixed
 * expectations, others apply rules to each row: same keys, same placeholders, a fitting script.
 * Two tests skip when the resources hold just the rows of givenRows(). The last ones compare the
 * loader's table and its compiled templates with what was read here.
 */
#include <algorithm>
#include <map>
#include <set>

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "base/json.h"
#include "i18n/translate.h"

using namespace brindle;

// Checks the translation resources that ship with the app, not a fixture.
namespace {

// The order here, in Column and in the cells of GivenCells is the same. The three are indexed by
// the same number, so a new or moved language must change all of them, along with the array size
// of 5.
constexpr const char* kLanguages[] = {"en", "zh", "ja", "vi", "ru"};
enum Column { en, zh, ja, vi, ru };

// A resource that cannot be opened gives a JSON null, and malformed JSON gives a discarded value
// because exceptions are turned off. Neither is an array or an object, so callers check the type
// before they use the result.
Json resource(const char* name) {
    QFile file(QStringLiteral(":/translations/%1.json").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

// Throws when the value is not a string, so callers test is_string() first.
QString text(const Json& value) {
    return QString::fromStdString(value.get<std::string>());
}

// The list keeps the order of the key file; the map sorts its keys, so order cannot be checked
// from the rows. Cells are indexed by Column.
struct Table {
    QStringList keys;
    std::map<QString, std::array<QString, 5>> rows;
};

// Reads on past bad data so that the tests can report it. A key that is not a string becomes an
// empty key, which the first test rejects, and a cell that is not a string becomes a control
// character that equals no expected translation. A language without an object leaves its cells
// empty.
Table readTable() {
    Table table;
    const Json keys = resource("ko");
    if (!keys.is_array())
        return table;
    for (const Json& key : keys)
        table.keys.append(key.is_string() ? text(key) : QString());
    for (int column = 0; column < 5; ++column) {
        const Json cells = resource(kLanguages[column]);
        if (!cells.is_object())
            continue;
        for (const auto& [key, cell] : cells.items())
            table.rows[QString::fromStdString(key)][column] =
                cell.is_string() ? text(cell) : "\x01";
    }
    return table;
}

// The rows whose translations are given, cell by cell; null where a cell is not given.
using GivenCells = std::array<const char*, 5>;

// A null cell is not checked, but "" is: it says that the translation must be empty.
const std::map<QString, GivenCells>& givenRows() {
    static const std::map<QString, GivenCells> rows{
        {"뒤로", {"Back", "返回", "戻る", "Quay lại", "Назад"}},
        {"확인", {"Verify", "确认", "確認", "Xác minh", "Подтвердить"}},
        {"저장 중...", {"Saving...", "保存中…", "保存中...", "Đang lưu...", "Сохранение..."}},
        {"안읽음 {count}",
         {"Unread {count}", "未读 {count}", "未読 {count}", "Chưa đọc {count}",
          "Непрочитано {count}"}},
        {"{current} / {total} 단계",
         {"Step {current} of {total}", "第 {current} 步，共 {total} 步",
          "ステップ {current} / {total}", "Bước {current} / {total}", "Шаг {current} из {total}"}},
        {"입니다.", {"", "", "", "", ""}},
        {"에 입력합니다.", {".", "。", "へ入力します。", ".", "."}},
        {"취소", {"Cancel", nullptr, nullptr, nullptr, nullptr}},
        {"전체메일", {nullptr, "全部邮件", nullptr, nullptr, nullptr}},
        {"휴지통", {nullptr, "已删除", nullptr, nullptr, nullptr}},
        {"{email}로 요약 전송 중", {nullptr, "摘要发送至 {email}", nullptr, nullptr, nullptr}},
    };
    return rows;
}

// Cells whose sense follows how the screen uses the row (a button, a toolbar action, a
// state word, a suffix after a date or a count), not the Korean word alone.
const std::map<QString, GivenCells>& cellsReadInContext() {
    static const std::map<QString, GivenCells> rows{
        {"인증하기", {"Send code", nullptr, "認証コードを送信", "Gửi mã xác thực", nullptr}},
        {"안읽음", {nullptr, nullptr, "未読にする", nullptr, "Сделать непрочитанным"}},
        {"읽음", {nullptr, nullptr, "既読にする", nullptr, "Отметить прочитанным"}},
        {"스팸 해제", {nullptr, nullptr, "迷惑メールではない", nullptr, nullptr}},
        {"검증", {nullptr, nullptr, "検証済み", nullptr, nullptr}},
        {"사용", {"On", nullptr, "オン", nullptr, nullptr}},
        {"건", {nullptr, "封", "件", " thư", " писем"}},
        {"아이디 찾기", {nullptr, nullptr, "IDをお忘れの方", nullptr, nullptr}},
        {"생성", {nullptr, "创建于", "作成日", nullptr, nullptr}},
    };
    return rows;
}

// True when the resource keys are just those of givenRows(). Both lists are sorted first, so the
// order of the file plays no part here.
bool isStandIn(const Table& table) {
    QStringList given;
    for (const auto& [key, cells] : givenRows())
        given.append(key);
    QStringList keys = table.keys;
    std::sort(given.begin(), given.end());
    std::sort(keys.begin(), keys.end());
    return keys == given;
}

// The names are sorted so that a translation may put its placeholders in another order than the
// key. Repeats are kept, so a name used twice in a cell and once in the key counts as a
// difference.
QStringList placeholders(const QString& value) {
    QStringList names;
    for (const auto& match : TranslationTemplate::placeholderExpression().globalMatch(value))
        names.append(match.captured(1));
    names.sort();
    return names;
}

bool anyOf(const QString& value, bool (*test)(char32_t)) {
    // Whole code points are needed: the Han range above 0x20000 lies outside the 16-bit units of a
    // QString, where such a character is two surrogates that match no range.
    const auto codes = value.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [test](uint c) { return test(c); });
}

// Covers whole syllables and the two blocks of single letters.
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}
bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FA1F);
}
// The first range takes in hiragana and katakana together, the last one the half-width katakana.
bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}
bool isCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x04FF;
}
// Finds letters with Vietnamese marks, and đ. The list is in lower case, so the character is
// lowered first; plain a to z do not count.
bool isVietnameseLetter(char32_t c) {
    static const QString letters =
        QStringLiteral("àáảãạăằắẳẵặâầấẩẫậèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵđ");
    return letters.contains(QString::fromUcs4(&c, 1).toLower());
}
// anyOf takes a pointer to a function of one char32_t; this wrapper gives it one, as
// QChar::isLetter is overloaded.
bool isLetter(char32_t c) {
    return QChar::isLetter(c);
}

// Latin words of the key (product and protocol names, sample values) may stand alone in
// every language.
bool onlyWordsOfTheKey(const QString& cell, const QString& key) {
    // Words are compared whole and with their case: a key with "IMAP" allows "IMAP" in the cell
    // but not "Imap".
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+"));
    std::set<QString> allowed;
    for (const auto& match : words.globalMatch(key))
        allowed.insert(match.captured());
    for (const auto& match : words.globalMatch(cell)) {
        if (!allowed.count(match.captured()))
            return false;
    }
    return true;
}

// Korean brand names have Latin forms of their own, and Japanese and Vietnamese mail
// apps label the copy fields CC and BCC; these stand in Latin in every language.
bool onlyLatinProperNouns(const QString& cell) {
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+"));
    // The comparison minds case, so both spellings of the copy field labels are listed.
    static const std::set<QString> nouns{"Brindle",   "Gabia", "Whois",  "GoDaddy", "imweb",
                                         "Firstmall", "Cafe",  "Vercel", "Railway", "CC",
                                         "BCC",       "Cc",    "Bcc"};
    for (const auto& match : words.globalMatch(cell)) {
        if (!nouns.count(match.captured()))
            return false;
    }
    return true;
}

// Hangul is not tested here, because hangulOnlyFromTheKey covers it for each language.
bool latinOnly(const QString& cell) {
    return !anyOf(cell, isHan) && !anyOf(cell, isKana) && !anyOf(cell, isCyrillic);
}

// Expects the cell with its placeholders cut out and at least one letter left, as the caller
// arranges. A new Column value needs a case of its own; without one it ends at the false below.
bool inItsOwnScript(Column column, const QString& cell, const QString& key) {
    switch (column) {
    case en:
        return latinOnly(cell);
    case zh:
        return (anyOf(cell, isHan) && !anyOf(cell, isKana)) || onlyWordsOfTheKey(cell, key) ||
               onlyLatinProperNouns(cell);
    case ja:
        // Han alone is enough, since a Japanese cell may hold no kana: 確認 for 확인.
        return anyOf(cell, isKana) || anyOf(cell, isHan) || onlyWordsOfTheKey(cell, key) ||
               onlyLatinProperNouns(cell);
    case vi:
        // Short Vietnamese words ("Xem", "Xong") carry no tone marks; the column as a
        // whole is checked for Vietnamese letters below.
        return latinOnly(cell);
    case ru:
        return anyOf(cell, isCyrillic) || onlyWordsOfTheKey(cell, key) ||
               onlyLatinProperNouns(cell);
    }
    return false;
}

// Hangul in a translation only where it repeats words of the key (menu names the user
// will see on a Korean site).
bool hangulOnlyFromTheKey(const QString& cell, const QString& key) {
    static const QRegularExpression runs(QStringLiteral("[\\x{AC00}-\\x{D7A3}]+"));
    for (const auto& match : runs.globalMatch(cell)) {
        if (!key.contains(match.captured()))
            return false;
    }
    return true;
}

// The keys with placeholders, in table order; "" stands for the send-API example line,
// which holds {messageId}.
const QStringList& expectedTemplates() {
    // The order matters as much as the texts, because positions in this list are compared.
    // Neighbouring literals without a comma between them are one key, as in the long row split
    // over three lines.
    static const QStringList keys{
        "{seconds}초 뒤에 재발송 가능합니다.",
        "{seconds}초 뒤 재발송 가능",
        "남은 시간 {time}",
        "{email}로 요약 전송 중",
        "전체 {total}개 파일 중 {percent}% 업로드",
        "발송 요청 {current} / {total}",
        "총 {total}건 중 {start}-{end}건",
        "{count}개씩",
        "오늘 {sent}/{limit}",
        "발송 이력에 등록된 대상 {count}개는 제외했습니다. 대기중에서만으로 전환하면 다시 추가할 "
        "수 "
        "있습니다.",
        "이미 대기중인 대상 {count}개는 제외했습니다.",
        "",
        "안읽음 {count}",
        "{count}개씩 보기",
        "{current} / {total} 단계",
        // The screens' rows after the given table.
        "선택한 메일을 {folder}(으)로 이동하고 있습니다.",
        "선택한 메일을 {folder}(으)로 이동했습니다.",
        "앞으로 수신되는 메일과 기존 받은 메일을 {folder}(으)로 이동했습니다.",
        "앞으로 같은 발신자에게 오는 메일을 {folder}(으)로 이동합니다.",
        "{name} 메일함을 추가했습니다.",
        "{name} 메일함을 삭제했습니다.",
        "발송 상태   오늘 {sent}/{limit}",
        "자동발송 사용 중 · 발송 주기 매일 · 1회 {count}개",
        "자동발송 사용 중 · 발송 주기 매주 · 1회 {count}개",
        "자동발송 사용 중 · 발송 주기 매월 · 1회 {count}개",
        "자동발송 사용 중 · 발송 주기 직접 설정 · 1회 {count}개",
        "마지막 발송 아직 없음 · 발송 주기 매일 · 1회 {count}개",
        "마지막 발송 아직 없음 · 발송 주기 매주 · 1회 {count}개",
        "마지막 발송 아직 없음 · 발송 주기 매월 · 1회 {count}개",
        "마지막 발송 아직 없음 · 발송 주기 직접 설정 · 1회 {count}개",
        "{name} 메일함을 삭제할까요?",
        "{size} / 무제한",
        "첨부 {count}개",
        "받는 사람 {count}명",
        "메일 {total}개 중 {done}개만 삭제했습니다.",
        "{masked} 주소로 {count}개 계정의 아이디 안내 메일을 보냈습니다.",
        "{seconds}초 뒤 재전송",
        "www를 제외하고 {domain}만 입력해주세요.",
        "{address} 외 {count}명",
    };
    return keys;
}

// Gives the position in the expected list, or -1 for a key that is not in it. The empty entry is
// matched by its placeholder and not by its text.
qsizetype expectedTemplateIndex(const QString& key) {
    const QStringList& keys = expectedTemplates();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].isEmpty() ? key.contains("{messageId}") : keys[i] == key)
            return i;
    }
    return -1;
}

class TranslationTableTest : public ::testing::Test {
protected:
    // Cells given as null are not checked.
    void expectCells(const std::map<QString, GivenCells>& rows) {
        // The rows are checked in map order. The assertion below leaves this function at the first
        // absent key, so the rows after it are not compared in that run.
        for (const auto& [key, cells] : rows) {
            // Has to come before the lookup with [], which would insert an empty row for an absent
            // key and hide the reason for the failure.
            ASSERT_TRUE(table.rows.count(key)) << key.toStdString();
            for (int column = 0; column < 5; ++column) {
                // Tests the pointer, not the text, so an expected "" is still compared.
                if (cells[column]) {
                    EXPECT_EQ(table.rows[key][column], QString::fromUtf8(cells[column]))
                        << kLanguages[column] << " " << key.toStdString();
                }
            }
        }
    }

    // GoogleTest builds a new fixture for each test, so rows that a lookup with [] inserts do not
    // reach the next one.
    Table table = readTable();
};

} // namespace

TEST_F(TranslationTableTest, EveryLanguageHoldsExactlyTheKeysInTableOrder) {
    ASSERT_FALSE(table.keys.isEmpty());
    std::set<QString> seen;
    for (const QString& key : table.keys) {
        // An empty key is also what readTable leaves for an entry that is not a string.
        EXPECT_FALSE(key.isEmpty());
        // A text on several lines is looked up line by line, so a key has to fit on one line.
        EXPECT_FALSE(key.contains(u'\n') || key.contains(u'\r')) << key.toStdString();
        EXPECT_TRUE(seen.insert(key).second) << "repeated: " << key.toStdString();
    }
    for (int column = 0; column < 5; ++column) {
        // The object is read again because the rows in the table have lost the file's order.
        const Json cells = resource(kLanguages[column]);
        ASSERT_TRUE(cells.is_object()) << kLanguages[column];
        QStringList order;
        for (const auto& [key, cell] : cells.items()) {
            order.append(QString::fromStdString(key));
            EXPECT_TRUE(cell.is_string()) << kLanguages[column] << " " << key;
        }
        // Compares order and content at once, so an absent, extra or moved key fails. This needs a
        // Json type that keeps members in file order; one that sorts them would fail on a correct
        // file.
        EXPECT_EQ(order, table.keys) << kLanguages[column];
    }
}

TEST_F(TranslationTableTest, TheGivenRowsAreKeptExactly) {
    expectCells(givenRows());
}

TEST_F(TranslationTableTest, CellsReadAsTheScreensUseThem) {
    // These cells include rows that givenRows() does not have, so they can be checked in the full
    // table alone.
    if (isStandIn(table))
        GTEST_SKIP() << "the translation resources are the stand-in of the given rows";
    expectCells(cellsReadInContext());
}

TEST_F(TranslationTableTest, CellsKeepPlaceholdersScriptAndContent) {
    for (const QString& key : table.keys) {
        const auto& row = table.rows[key];
        const bool korean = anyOf(key, isHangul);
        for (int column = 0; column < 5; ++column) {
            const QString& cell = row[column];
            const auto where = std::string(kLanguages[column]) + " " + key.toStdString();
            if (cell.isEmpty()) {
                // An empty translation hides the text on screen, so just this sentence ending may
                // have one.
                EXPECT_EQ(key, "입니다.") << "empty cell: " << where;
                continue;
            }
            // Runs before the Korean test, so names and sample values must keep their placeholders
            // too.
            EXPECT_EQ(placeholders(cell), placeholders(key)) << where;
            if (!korean)
                continue; // product names, protocol words and sample values
            // The rules from here on are for Korean keys; other keys may stay the same in each
            // language.
            EXPECT_NE(cell, key) << "untranslated: " << where;
            EXPECT_TRUE(hangulOnlyFromTheKey(cell, key)) << "Hangul left in: " << where;
            QString words = cell;
            // Placeholder names such as count are Latin letters and would count as words of the
            // cell. After the cut a cell like "。" has no letter left, so there is no script to
            // check.
            words.remove(TranslationTemplate::placeholderExpression());
            if (anyOf(words, isLetter)) {
                EXPECT_TRUE(inItsOwnScript(Column(column), words, key))
                    << "script of " << where << ": " << cell.toStdString();
            }
        }
    }
}

TEST_F(TranslationTableTest, TheVietnameseColumnIsWrittenWithVietnameseLetters) {
    qsizetype korean = 0;
    qsizetype vietnamese = 0;
    for (const QString& key : table.keys) {
        if (!anyOf(key, isHangul))
            continue;
        // Counts the Korean keys alone, as product names and protocol words need no Vietnamese
        // letters.
        ++korean;
        if (anyOf(table.rows[key][vi], isVietnameseLetter))
            ++vietnamese;
    }
    // At least 80 percent, kept in whole numbers. With the eleven given rows nine cells must
    // qualify, since 8 * 10 is below 88; the cells "" and "." are the two that cannot.
    EXPECT_GE(vietnamese * 10, korean * 8) << vietnamese << " of " << korean;
}

TEST_F(TranslationTableTest, TheLoaderServesTheResourcesAsWritten) {
    const TranslationTable& loaded = translationTable();
    // An assertion, because the comparison of rows below makes sense just when both sides have the
    // same keys.
    ASSERT_EQ(loaded.keys(), table.keys);
    for (const QString& key : table.keys) {
        const auto* row = loaded.find(key);
        ASSERT_NE(row, nullptr) << key.toStdString();
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ((*row)[column], table.rows[key][column]) << key.toStdString();
    }
}

TEST_F(TranslationTableTest, TemplatesAreTheKeysWithPlaceholdersInTableOrder) {
    // Starting at -1 makes an unknown key fail even when it comes first, since -1 is not greater
    // than -1.
    qsizetype previous = -1;
    for (const TranslationTemplate& compiled : translationTemplates()) {
        const qsizetype index = expectedTemplateIndex(compiled.key);
        // Positions must rise but may leave gaps, so a table with fewer rows passes as long as its
        // templates keep their order. A template that comes twice fails.
        EXPECT_GT(index, previous) << compiled.key.toStdString();
        previous = index;
    }
}

TEST_F(TranslationTableTest, TheFullTableHasEveryRowAndTemplate) {
    if (isStandIn(table))
        GTEST_SKIP() << "the translation resources are the stand-in of the given rows";
    // The given table's rows come first, in their order; the screens' rows follow.
    constexpr qsizetype kGivenRows = 1017;
    // Makes sure that a row exists at index kGivenRows, which is read below.
    ASSERT_GT(table.keys.size(), kGivenRows);
    // The two rows at the seam pin the count: adding or dropping a row before it shifts both, and
    // the number has to change with them.
    EXPECT_EQ(table.keys[kGivenRows - 1], "메일 작업을 실행 취소하지 못했습니다.");
    EXPECT_EQ(table.keys[kGivenRows], "내 도메인 주소");
    for (const char* repeated : {"전체메일", "받은메일함", "보낸메일함", "임시보관함", "스팸메일함",
                                 "휴지통", "글꼴", "{email}로 요약 전송 중"})
        EXPECT_TRUE(table.rows.count(QString::fromUtf8(repeated))) << repeated;

    // Together with the rising positions checked in the test before, equal sizes mean that each
    // expected template is there once.
    EXPECT_EQ(translationTemplates().size(), expectedTemplates().size());
}
