/*
 * Operates the toolbar through the object names of its buttons and menus and checks the HTML that
 * the editor then writes. A table gives each action a starting text and an expected result. For
 * each entry a new window loads the text, selects a fixed range and acts, and a second window has
 * to read the result and write it unchanged. The last test covers the toolbar's height and the
 * attach and image buttons, which call functions handed to the toolbar.
 */
#include <functional>

#include <QInputDialog>
#include <QMenu>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include "rich_text_editor_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

void click(EditorWindow& w, const char* name) {
    auto* button = w.toolbar->findChild<QToolButton*>(QLatin1String(name));
    // Leaves only this helper, not the test. The click is skipped, the test runs on, and the
    // recorded failure names the button.
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// A palette holds tool buttons that are found by name, while a plain menu is addressed by the
// index of its action. Pass an action whenever swatch is null, as -1 is no valid index.
void pickFromMenu(EditorWindow& w, const char* menuName, const char* swatch, int action = -1) {
    auto* menu = w.toolbar->findChild<QMenu*>(QLatin1String(menuName));
    ASSERT_NE(menu, nullptr) << menuName;
    if (swatch) {
        auto* button = menu->findChild<QToolButton*>(QLatin1String(swatch));
        ASSERT_NE(button, nullptr) << swatch;
        button->click();
    } else {
        menu->actions().at(action)->trigger();
    }
}

void select(EditorWindow& w, int from, int to) {
    QTextCursor cursor(&w.document());
    // The first call puts both ends of the selection at from, and the second moves one end and
    // leaves the anchor. The widget has its own cursor, so the selection counts only once it is
    // handed over.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    w.editor->textEdit()->setTextCursor(cursor);
}

void link(EditorWindow& w, const QString& href) {
    click(w, "richTextLink");
    // Found only if the click returns with the dialog still open. A dialog that ran its own event
    // loop inside the click would keep the test from getting here.
    auto* dialog = w.toolbar->findChild<QInputDialog*>(QStringLiteral("richTextLinkDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->setTextValue(href);
    dialog->accept();
}

struct ToolbarCase {
    const char* name;
    QString start;
    std::function<void(EditorWindow&)> act;
    QString html;
};

} // namespace

TEST(RichTextToolbar, EachFormatIsWrittenAndSurvivesQtsReader) {
    const QString word = QStringLiteral("<p>a 단어 b</p>");
    // The second item is the selected one. Switching the list off must leave the first in its ul
    // and turn the second into a paragraph after it; indenting must put the second in a list
    // inside the first item.
    const QString items = QStringLiteral("<ul><li>하나</li><li>둘</li></ul>");
    // Swatches go by number and menu entries by position, so the expected values depend on the
    // palettes' order: swatch 4 gives #d92d20 and entry 3 of the size menu 24px. A reordered
    // palette needs new numbers here.
    const std::vector<ToolbarCase> cases = {
        {"bold", word, [](auto& w) { click(w, "richTextBold"); },
         "<p>a <strong>단어</strong> b</p>"},
        {"italic", word, [](auto& w) { click(w, "richTextItalic"); }, "<p>a <em>단어</em> b</p>"},
        {"underline", word, [](auto& w) { click(w, "richTextUnderline"); },
         "<p>a <u>단어</u> b</p>"},
        {"strike", word, [](auto& w) { click(w, "richTextStrike"); }, "<p>a <s>단어</s> b</p>"},
        {"colour", word,
         [](auto& w) { pickFromMenu(w, "richTextColourPalette", "richTextSwatch4"); },
         "<p>a <span style=\"color:#d92d20\">단어</span> b</p>"},
        {"highlight", word,
         [](auto& w) { pickFromMenu(w, "richTextHighlightPalette", "richTextSwatch11"); },
         "<p>a <span style=\"background-color:#fff4c2\">단어</span> b</p>"},
        {"size", word, [](auto& w) { pickFromMenu(w, "richTextSizeMenu", nullptr, 3); },
         "<p>a <span style=\"font-size:24px\">단어</span> b</p>"},
        {"link", word, [](auto& w) { link(w, QStringLiteral("https://brindle.test/?q=1&r=2")); },
         "<p>a <a href=\"https://brindle.test/?q=1&amp;r=2\" target=\"_blank\">단어</a> b</p>"},
        {"unsafe link refused", word, [](auto& w) { link(w, QStringLiteral("javascript:x()")); },
         "<p>a 단어 b</p>"},
        {"bullets", word, [](auto& w) { click(w, "richTextBulletList"); },
         "<ul><li>a 단어 b</li></ul>"},
        {"numbers", word, [](auto& w) { click(w, "richTextNumberedList"); },
         "<ol><li>a 단어 b</li></ol>"},
        {"list off", items, [](auto& w) { click(w, "richTextBulletList"); },
         "<ul><li>하나</li></ul><p>둘</p>"},
        {"indent", items, [](auto& w) { click(w, "richTextIndentMore"); },
         "<ul><li>하나<ul><li>둘</li></ul></li></ul>"},
        {"indent and back", items,
         [](auto& w) {
             // Coming back must join the item to the outer list again, with no second ul left
             // behind.
             click(w, "richTextIndentMore");
             click(w, "richTextIndentLess");
         },
         "<ul><li>하나</li><li>둘</li></ul>"},
        {"centre", word, [](auto& w) { click(w, "richTextAlignCenter"); },
         "<p style=\"text-align:center\">a 단어 b</p>"},
        {"right", word, [](auto& w) { click(w, "richTextAlignRight"); },
         "<p style=\"text-align:right\">a 단어 b</p>"},
        {"clear", word,
         [](auto& w) {
             // Weight, colour and size are set one after another on the same selection, so each
             // click has to leave the selection in place. One clear then removes all three.
             click(w, "richTextBold");
             pickFromMenu(w, "richTextColourPalette", "richTextSwatch4");
             pickFromMenu(w, "richTextSizeMenu", nullptr, 2);
             click(w, "richTextClearFormat");
         },
         "<p>a 단어 b</p>"},
        {"undo and redo", word,
         [](auto& w) {
             // Two clicks must make two undo steps. Undoing both and redoing one leaves bold
             // alone; if they were merged into one step, the redo would bring italic back too.
             click(w, "richTextBold");
             click(w, "richTextItalic");
             click(w, "richTextUndo");
             click(w, "richTextUndo");
             click(w, "richTextRedo");
         },
         "<p>a <strong>단어</strong> b</p>"},
    };
    for (const ToolbarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        w.load(c.start);
        // "단어" in the paragraph; the second item in the list.
        const bool list = c.start.startsWith(QLatin1String("<ul>"));
        // Positions count the break between blocks as well. In the list, the first item takes 0
        // and 1 and the break 2, so the second is 3 to 4. In the paragraph, "a" and a blank come
        // first and the word is 2 to 4.
        select(w, list ? 3 : 2, list ? 4 : 4);
        c.act(w);
        const QString html = w.editor->toHtml();
        EXPECT_EQ(html.toStdString(), c.html.toStdString());
        EditorWindow reread;
        reread.load(html);
        EXPECT_EQ(reread.editor->toHtml().toStdString(), html.toStdString());
    }
}

TEST(RichTextToolbar, OffersTheComposeButtonsInARowOf38) {
    EditorWindow w;
    EXPECT_EQ(w.toolbar->height(), 38);
    int attached = 0;
    w.toolbar->setAttachAction([&] { ++attached; });
    click(w, "richTextAttach");
    EXPECT_EQ(attached, 1);
    const QByteArray png = noisePng(10);
    // Gives a data URL at once, without a file dialog. The insertion still happens later than the
    // click, hence the waiting below.
    w.toolbar->setImageSource(
        [png]() -> QCoro::Task<std::optional<QString>> { co_return dataUrl(png); });
    click(w, "richTextImage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.editor->toHtml().contains(dataUrl(png)); }));
    auto* image = w.toolbar->findChild<QToolButton*>(QStringLiteral("richTextImage"));
    EXPECT_EQ(image->toolTip(), QStringLiteral("본문 이미지"));
}
