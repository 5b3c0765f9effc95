/*
 * Runs text edits through formatters installed on a live QLineEdit and checks both the resulting
 * text and what listeners hear. A formatter gets the value before and after an edit, each a text
 * with its selection, and returns the value to keep. One test formatter records what it was
 * handed; the other empties the input and leaves its result to work queued with afterEdit, which
 * needs a turn of the event loop. The case formatters are called directly as well as through an
 * input.
 */
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/input_formatter.h"

using namespace brindle;

namespace {

// Upper-cases every edit and keeps what each edit was handed.
class RecordingUpperCase : public InputFormatter {
public:
    TextInputValue format(const TextInputValue& before, const TextInputValue& after) override {
        seen.append({before, after});
        return {after.text.toUpper(), after.selectionStart, after.selectionEnd};
    }
    // One pair per edit, in order: the value before it and the raw value it would have led to, not
    // yet upper-cased.
    QList<std::pair<TextInputValue, TextInputValue>> seen;
};

// Empties the input at a comma and hands the text over once the edit is done.
class CommaSplit : public InputFormatter {
public:
    // Keeps both pointers without owning them. The list has to outlive any queued work, and the
    // owner any edit that contains a comma.
    CommaSplit(QObject* owner, QStringList* out)
        : m_owner(owner)
        , m_out(out) {}
    TextInputValue format(const TextInputValue&, const TextInputValue& after) override {
        if (!after.text.contains(QLatin1Char(',')))
            return after;
        const QStringList pieces = after.text.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The pieces are copied into the closure, because it runs after format() has returned. The
        // owner decides whether it still runs at all.
        InputFormatter::afterEdit(m_owner, [out = m_out, pieces] { *out += pieces; });
        return {};
    }

private:
    QObject* m_owner;
    QStringList* m_out;
};

} // namespace

TEST(InputFormatter, EveryEditPassesThroughTheFormattersBeforeAnyoneSeesIt) {
    QLineEdit input;
    auto upper = std::make_shared<RecordingUpperCase>();
    setInputFormatters(&input, {upper});
    QStringList reported;
    QObject::connect(&input, &QLineEdit::textChanged,
                     [&](const QString& text) { reported.append(text); });
    QObject::connect(&input, &QLineEdit::textEdited, [&](const QString& text) {
        reported.append(QStringLiteral("edited:") + text);
    });

    QTest::keyClicks(&input, QStringLiteral("ab"));
    // Moving the cursor is no edit, so the formatter is not called; it does show in the next
    // edit's value before.
    input.setCursorPosition(1);
    QTest::keyClicks(&input, QStringLiteral("x"));
    EXPECT_EQ(input.text(), QStringLiteral("AXB"));
    EXPECT_EQ(input.cursorPosition(), 2);
    // Each key reports textEdited and then textChanged, both already upper-cased. The raw "a" or
    // "AxB" never reaches a listener.
    EXPECT_EQ(reported, (QStringList{"edited:A", "A", "edited:AB", "AB", "edited:AXB", "AXB"}));
    // Three keys, three calls: putting the formatted text into the input does not send it through
    // the formatter again.
    ASSERT_EQ(upper->seen.size(), 3);
    EXPECT_EQ(upper->seen[2].first, (TextInputValue{"AB", 1, 1}));
    EXPECT_EQ(upper->seen[2].second, (TextInputValue{"AxB", 2, 2}));

    input.selectAll();
    input.insert(QStringLiteral("pasted"));
    EXPECT_EQ(input.text(), QStringLiteral("PASTED"));
    // The replaced selection, 0 to 3, is part of the value before the edit, so a formatter can
    // tell a replacement from an insertion.
    EXPECT_EQ(upper->seen.back().first, (TextInputValue{"AXB", 0, 3}));
}

TEST(InputFormatter, WorkAfterTheEditRunsOnceItIsDoneAndOnlyWhileItsOwnerLives) {
    QStringList committed;
    auto owner = std::make_unique<QObject>();
    QLineEdit input;
    setInputFormatters(&input, {std::make_shared<CommaSplit>(owner.get(), &committed)});
    QTest::keyClicks(&input, QStringLiteral("a@x.com"));
    input.insert(QStringLiteral(",b@y.com,"));
    // The input is empty as soon as insert() returns, while the pieces wait for the event loop.
    EXPECT_TRUE(input.text().isEmpty());
    EXPECT_TRUE(committed.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(committed, (QStringList{"a@x.com", "b@y.com"}));

    QTest::keyClicks(&input, QStringLiteral("c@z.com,"));
    // The comma just typed has queued its work, but the owner goes before the event loop runs, so
    // the work is dropped and the list stays at two although the input is still there.
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(committed.size(), 2);
}

TEST(InputFormatter, CaseFormattersChangeTheTextAndKeepTheSelection) {
    const TextInputValue before{"ab", 2, 2};
    const TextInputValue after{"abC-ß 한글", 3, 5};
    EXPECT_EQ(LowerCaseFormatter().format(before, after), (TextInputValue{"abc-ß 한글", 3, 5}));
    // Upper-casing turns ß into SS and makes the text one longer, yet the offsets are kept as
    // numbers: 3 to 5 covered "-ß" before and covers "-S" after. Hangul has no case and stays as
    // it is.
    EXPECT_EQ(UpperCaseFormatter().format(before, after), (TextInputValue{"ABC-SS 한글", 3, 5}));

    // In a live input: typed and pasted text alike.
    QLineEdit input;
    setInputFormatters(&input, {std::make_shared<UpperCaseFormatter>()});
    QTest::keyClicks(&input, QStringLiteral("ab12"));
    input.insert(QStringLiteral("-cd"));
    EXPECT_EQ(input.text(), QStringLiteral("AB12-CD"));
}
