#include <gtest/gtest.h>

#include "i18n/translate.h"

using namespace brindle;

namespace {

QString in(const char* locale, const QString& korean) {
    return translateForLocale(korean, QLocale(QString::fromLatin1(locale)));
}

} // namespace

TEST(Translate, KoreanAndUnsupportedLanguagesKeepTheSource) {
    for (const char* locale : {"ko", "ko_KR", "fr", "de_DE", "iw", "C"}) {
        for (const QString& text : {QStringLiteral("취소"), QStringLiteral("안읽음 12"),
                                    QStringLiteral("3 / 5 단계"), QStringLiteral("입니다.")})
            EXPECT_EQ(in(locale, text), text) << locale;
    }
}

TEST(Translate, LooksUpKeysAndFillsTemplates) {
    const struct {
        const char* locale;
        QString korean;
        QString expected;
    } cases[] = {
        {"en", "취소", "Cancel"},
        {"en", "안읽음 12", "Unread 12"},
        {"en", "3 / 5 단계", "Step 3 of 5"},
        {"ru", "3 / 5 단계", "Шаг 3 из 5"},
        {"zh", "3 / 5 단계", "第 3 步，共 5 步"},
        {"ja", "a@b.test로 요약 전송 중", "a@b.test に要約を送信中"},
        // The key itself is found by the exact lookup and stays unfilled.
        {"en", "안읽음 {count}", "Unread {count}"},
        // A placeholder needs at least one character.
        {"en", "안읽음 ", "안읽음 "},
        // Single pass: a captured value that looks like a placeholder is not filled again.
        {"en", "{total} / 5 단계", "Step {total} of 5"},
        // Folder and sender names are in no row and match no template.
        {"en", "거래처 폴더", "거래처 폴더"},
        {"zh_CN", "전체메일", "全部邮件"},
        {"zh_TW", "전체메일", "全部邮件"},
        {"zh_Hant_HK", "휴지통", "已删除"},
        {"vi_VN", "", ""},
        // Each line of a text on several lines is its own key; unknown lines stay.
        {"en", "한 화면에서 이어집니다.\n거래처 폴더\n\n취소",
         "all on one screen.\n거래처 폴더\n\nCancel"},
        {"ja", "선택한 메일을 거래처(으)로 이동했습니다.\n취소",
         "選択したメールを「거래처」に移動しました。\nキャンセル"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(in(c.locale, c.korean), c.expected) << c.locale << " " << c.korean.toStdString();
}

TEST(Translate, AnEmptyTranslationHidesTheText) {
    for (const char* locale : {"en", "zh", "ja", "vi", "ru"})
        EXPECT_EQ(in(locale, QStringLiteral("입니다.")), QString()) << locale;
}

TEST(Translate, FillPlaceholderKeepsUnknownNamesAsWritten) {
    const QHash<QString, QString> values{{QStringLiteral("count"), QStringLiteral("3")}};
    const QString text = QStringLiteral("{count} {other}");
    auto matches = TranslationTemplate::placeholderExpression().globalMatch(text);
    EXPECT_EQ(fillPlaceholder(values, matches.next()), "3");
    EXPECT_EQ(fillPlaceholder(values, matches.next()), "{other}");
}

TEST(TranslationTemplate, MatchesTheWholeTextWithLiteralPieces) {
    const auto compiled =
        TranslationTemplate::compile(QStringLiteral("{seconds}초 뒤에 재발송 가능합니다."));
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(compiled->names, QStringList{"seconds"});
    const auto match = compiled->pattern.match(QStringLiteral("30초 뒤에 재발송 가능합니다."));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1), "30");
    // "." is a literal, and the text must end where the key ends.
    EXPECT_FALSE(
        compiled->pattern.match(QStringLiteral("30초 뒤에 재발송 가능합니다!")).hasMatch());
    EXPECT_FALSE(
        compiled->pattern.match(QStringLiteral("30초 뒤에 재발송 가능합니다. 지금")).hasMatch());

    const auto two =
        TranslationTemplate::compile(QStringLiteral("총 {total}건 중 {start}-{end}건"));
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->names, (QStringList{"total", "start", "end"}));
    const auto paged = two->pattern.match(QStringLiteral("총 120건 중 1-50건"));
    EXPECT_EQ(paged.capturedTexts(), (QStringList{"총 120건 중 1-50건", "120", "1", "50"}));

    EXPECT_FALSE(TranslationTemplate::compile(QStringLiteral("취소")).has_value());
    EXPECT_FALSE(TranslationTemplate::compile(QStringLiteral("{한글}")).has_value());
}
