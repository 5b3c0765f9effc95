/*
 * Builds a row of buttons whose handlers change the text of the editor's QTextEdit. Simple
 * switches merge one property into the current format, while colours, sizes and clearing rewrite
 * each piece of selected text, because a merge cannot remove a property. In the other direction,
 * signals of the text edit update the checked and enabled states of the buttons. Attaching and
 * picking an image are left to callbacks set from outside, and without one the button does
 * nothing.
 */
#include "compose/editor/rich_text_toolbar.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QWidgetAction>

#include "base/detached_task.h"
#include "compose/editor/rich_text_editor.h"
#include "i18n/translate.h"
#include "message_view/mail_url_policy.h"
#include "ui/icon.h"

namespace brindle {

namespace {

// Holds the untranslated label on buttons and menu actions. The shown text is already a
// translation, so a later change of language has to start from this one.
constexpr char kLabelProperty[] = "brindleKoreanLabel";
constexpr int kButtonSize = 28;

// Applies `change` to the format of every piece of text in the selection, or to the
// format that typing will use when nothing is selected. Images keep theirs.
void changeFormat(QTextEdit& edit, const std::function<void(QTextCharFormat&)>& change) {
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = edit.currentCharFormat();
        change(format);
        edit.setCurrentCharFormat(format);
        return;
    }
    // These are in document order whichever way the user dragged, unlike the cursor's anchor and
    // position.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument* document = edit.document();
    // Collected first and applied afterwards, since setting a format can split or join fragments
    // under the iterator.
    QList<std::tuple<int, int, QTextCharFormat>> pieces;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the selection: for a selection from 5 to 12, a fragment
            // covering 3 to 9 gives the piece 5 to 9. Fragments outside it come out empty and are
            // skipped.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to || fragment.charFormat().isImageFormat())
                continue;
            QTextCharFormat format = fragment.charFormat();
            change(format);
            pieces.append({from, to, format});
        }
    }
    QTextCursor editing(document);
    // One edit block makes the whole change a single undo step. Formats do not alter the length of
    // the text, so the collected positions stay valid throughout.
    editing.beginEditBlock();
    for (const auto& [from, to, format] : pieces) {
        editing.setPosition(from);
        editing.setPosition(to, QTextCursor::KeepAnchor);
        // Sets the full format instead of merging it, so that a property cleared by `change`
        // really goes.
        editing.setCharFormat(format);
    }
    editing.endEditBlock();
}

// A palette button that paints itself completely, without the style's button frame.
class ColourSwatch : public QToolButton {
public:
    ColourSwatch(const QColor& colour, QWidget* parent)
        : QToolButton(parent)
        , m_colour(colour) {
        setFixedSize(22, 22);
        // An auto-raise button repaints when the mouse enters or leaves, which the outline colour
        // in paintEvent depends on.
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setToolTip(colour.name());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(underMouse() ? QColor(0x46, 0x59, 0x77) : QColor(0xd5, 0xdb, 0xe3));
        painter.setBrush(m_colour);
        // The half-pixel inset puts the one-pixel outline on whole pixels; of the 22 pixels, the
        // shape spans 2.5 to 19.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
    }

private:
    QColor m_colour;
};

} // namespace

// The text edit is fetched from the editor and connected here, so the editor must be fully built
// first. The toolbar does not own it.
RichTextToolbar::RichTextToolbar(RichTextEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor) {
    setObjectName(QStringLiteral("richTextToolbar"));
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(1);
    // A narrow window clips the row's end rather than growing to hold it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumWidth(0);
    // With the Ignored policy the row's own width hint does not count, and the parent's layout
    // alone decides the width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QTextEdit* edit = editor->textEdit();

    // The row in order; an entry without a name is a separator.
    struct Tool {
        // Serves both as the button's object name and as its key in `made`.
        const char* name;
        Glyph glyph;
        const char* label;
        std::function<void(RichTextToolbar&, bool checked)> run;
    };
    // Makes a handler from the setter of one on/off property. The format it merges holds only that
    // property, so the rest of the text's format is kept.
    const auto charFormat = [](void (QTextCharFormat::*set)(bool)) {
        return [set](RichTextToolbar& toolbar, bool on) {
            QTextCharFormat format;
            (format.*set)(on);
            toolbar.mergeFormat(format);
        };
    };
    // For separators, which get no button, and for the buttons that open a menu instead of acting
    // on a click.
    const auto none = [](RichTextToolbar&, bool) {};
    const std::vector<Tool> tools = {
        {"richTextAttach", Glyph::attachment, "파일 첨부",
         [](RichTextToolbar& t, bool) {
             if (t.m_attachAction)
                 t.m_attachAction();
         }},
        {"richTextImage", Glyph::image, "본문 이미지",
         [](RichTextToolbar& t, bool) { t.insertPickedImage(); }},
        {nullptr, Glyph::image, nullptr, none},
        {"richTextBold", Glyph::bold, "굵게",
         [](RichTextToolbar& t, bool on) {
             QTextCharFormat format;
             // Switching off sets the normal weight explicitly, because merging a format without a
             // weight would leave the bold in place.
             format.setFontWeight(on ? QFont::Bold : QFont::Normal);
             t.mergeFormat(format);
         }},
        {"richTextItalic", Glyph::italic, "기울임", charFormat(&QTextCharFormat::setFontItalic)},
        {"richTextUnderline", Glyph::underline, "밑줄",
         charFormat(&QTextCharFormat::setFontUnderline)},
        {"richTextStrike", Glyph::strikeThrough, "취소선",
         charFormat(&QTextCharFormat::setFontStrikeOut)},
        {"richTextColour", Glyph::textColour, "글자 색상", none},
        {"richTextHighlight", Glyph::highlight, "배경 색상", none},
        {"richTextSize", Glyph::textSize, "글자 크기", none},
        {nullptr, Glyph::image, nullptr, none},
        {"richTextBulletList", Glyph::bulletList, "글머리 목록",
         [](RichTextToolbar& t, bool) { t.toggleList(false); }},
        {"richTextNumberedList", Glyph::numberedList, "번호 목록",
         [](RichTextToolbar& t, bool) { t.toggleList(true); }},
        {"richTextIndentLess", Glyph::indentLess, "내어쓰기",
         [](RichTextToolbar& t, bool) { t.changeIndent(-1); }},
        {"richTextIndentMore", Glyph::indentMore, "들여쓰기",
         [](RichTextToolbar& t, bool) { t.changeIndent(1); }},
        {nullptr, Glyph::image, nullptr, none},
        {"richTextAlignLeft", Glyph::alignLeft, "왼쪽 정렬",
         [](RichTextToolbar& t, bool) { t.setAlignment(Qt::AlignLeft); }},
        {"richTextAlignCenter", Glyph::alignCenter, "가운데 정렬",
         [](RichTextToolbar& t, bool) { t.setAlignment(Qt::AlignHCenter); }},
        {"richTextAlignRight", Glyph::alignRight, "오른쪽 정렬",
         [](RichTextToolbar& t, bool) { t.setAlignment(Qt::AlignRight); }},
        {nullptr, Glyph::image, nullptr, none},
        {"richTextLink", Glyph::insertLink, "링크 삽입",
         [](RichTextToolbar& t, bool) { t.editLink(); }},
        {"richTextClearFormat", Glyph::clearFormat, "서식 지우기",
         [](RichTextToolbar& t, bool) { t.clearFormat(); }},
        {"richTextUndo", Glyph::undo, "실행 취소",
         [](RichTextToolbar& t, bool) { t.m_editor->textEdit()->undo(); }},
        {"richTextRedo", Glyph::redo, "다시 실행",
         [](RichTextToolbar& t, bool) { t.m_editor->textEdit()->redo(); }},
    };
    QHash<QString, QToolButton*> made;
    for (const Tool& tool : tools) {
        if (!tool.name) {
            addSeparator();
            continue;
        }
        QToolButton* button =
            addButton(QLatin1String(tool.name), tool.glyph, QString::fromUtf8(tool.label));
        // `tools` ends with the constructor, so each connection holds its own copy of the handler.
        // It listens to clicked and not toggled: updateStates calls setChecked, which must not run
        // the handler and change the text. For a button that is not checkable, `checked` is false.
        connect(button, &QToolButton::clicked, this,
                [this, run = tool.run](bool checked) { run(*this, checked); });
        made.insert(QLatin1String(tool.name), button);
    }
    layout->addStretch();
    // These lookups give null for an unknown name and the results are used without a check, so a
    // name changed in the table must be changed here too.
    m_bold = made.value(QStringLiteral("richTextBold"));
    m_italic = made.value(QStringLiteral("richTextItalic"));
    m_underline = made.value(QStringLiteral("richTextUnderline"));
    m_strike = made.value(QStringLiteral("richTextStrike"));
    m_undo = made.value(QStringLiteral("richTextUndo"));
    m_redo = made.value(QStringLiteral("richTextRedo"));
    for (QToolButton* button : {m_bold, m_italic, m_underline, m_strike})
        button->setCheckable(true);
    made.value(QStringLiteral("richTextColour"))->setMenu(paletteMenu(false));
    made.value(QStringLiteral("richTextHighlight"))->setMenu(paletteMenu(true));
    made.value(QStringLiteral("richTextSize"))->setMenu(sizeMenu());
    for (const char* name : {"richTextColour", "richTextHighlight", "richTextSize"})
        made.value(QLatin1String(name))->setPopupMode(QToolButton::InstantPopup);
    // Both start disabled and wait for the signals below, which report changes of availability.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);

    // Nothing to format once the editor is gone.
    connect(editor, &QObject::destroyed, this, [this] { setEnabled(false); });
    connect(edit, &QTextEdit::undoAvailable, m_undo, &QToolButton::setEnabled);
    connect(edit, &QTextEdit::redoAvailable, m_redo, &QToolButton::setEnabled);
    connect(edit, &QTextEdit::currentCharFormatChanged, this, &RichTextToolbar::updateStates);
    // The caret can move between a heading and a paragraph without a change of character format,
    // yet the bold state depends on the heading level, so the format signal alone is not enough.
    connect(edit, &QTextEdit::cursorPositionChanged, this, &RichTextToolbar::updateStates);
}

void RichTextToolbar::insertPickedImage() {
    if (!m_imageSource)
        return;
    // The lambda captures nothing on purpose. A coroutine copies its parameters into its own
    // frame, while captures would vanish with the lambda object as soon as this function returns.
    // `source` is a parameter for the same reason: it has to outlive the wait.
    auto insert = [](QPointer<RichTextToolbar> self,
                     std::function<QCoro::Task<std::optional<QString>>()> source) -> QCoro::Task<> {
        auto picked = source();
        const std::optional<QString> url = co_await picked;
        // The toolbar may have been destroyed while the user was choosing, which leaves `self`
        // null. No address means that nothing was picked.
        if (self && url)
            self->m_editor->insertImage(*url);
    };
    startDetached(insert(QPointer(this), m_imageSource), QStringLiteral("image insert"));
}

void RichTextToolbar::setAttachAction(std::function<void()> action) {
    m_attachAction = std::move(action);
}

// An insert that is already waiting holds its own copy of the earlier source and is not affected.
void RichTextToolbar::setImageSource(std::function<QCoro::Task<std::optional<QString>>()> source) {
    m_imageSource = std::move(source);
}

// The order matters: paletteMenu lays the colours out five to a row and names each swatch by its
// index.
const QList<QColor>& RichTextToolbar::paletteColours() {
    static const QList<QColor> colours = {
        QColor(0x00, 0x00, 0x00), QColor(0x46, 0x59, 0x77), QColor(0x8a, 0x94, 0xa6),
        QColor(0xff, 0xff, 0xff), QColor(0xd9, 0x2d, 0x20), QColor(0xf5, 0x7c, 0x00),
        QColor(0xf9, 0xc7, 0x00), QColor(0x2e, 0x9e, 0x44), QColor(0x1a, 0x73, 0xe8),
        QColor(0x6f, 0x42, 0xc1), QColor(0xfd, 0xe2, 0xe1), QColor(0xff, 0xf4, 0xc2),
        QColor(0xdf, 0xf5, 0xe3), QColor(0xdc, 0xea, 0xfd), QColor(0xec, 0xe3, 0xf8),
    };
    return colours;
}

// sizeMenu pairs these with its labels by index, so both lists must have the same length and
// order.
const QList<int>& RichTextToolbar::textSizes() {
    static const QList<int> sizes = {12, 14, 18, 24};
    return sizes;
}

QToolButton* RichTextToolbar::addButton(const QString& objectName, Glyph glyph,
                                        const QString& label) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    // Buttons can be reached with Tab, but a click does not take the focus from the text being
    // edited.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(18, 18));
    button->setIcon(iconFor(glyph));
    button->setProperty(kLabelProperty, label);
    button->setToolTip(translate(this, label));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; }"
                                         "QToolButton:hover { background: #eef1f5; }"
                                         "QToolButton:checked { background: #e1e8f2; }"
                                         "QToolButton::menu-indicator { image: none; width: 0; }"));
    layout()->addWidget(button);
    // retranslate goes through this list, so a button left out of it would keep its old language.
    m_buttons.append(button);
    return button;
}

void RichTextToolbar::addSeparator() {
    auto* line = new QFrame(this);
    line->setFixedSize(1, 18);
    line->setContentsMargins(0, 0, 0, 0);
    line->setStyleSheet(QStringLiteral("background: #dde2e9;"));
    layout()->addWidget(line);
}

// Builds the pop-up for the text colour or, with `background`, for the highlight. Both use the
// same colours and differ only in the property they change.
QMenu* RichTextToolbar::paletteMenu(bool background) {
    auto* menu = new QMenu(this);
    menu->setObjectName(background ? QStringLiteral("richTextHighlightPalette")
                                   : QStringLiteral("richTextColourPalette"));
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);
    const QList<QColor>& colours = paletteColours();
    for (int i = 0; i < colours.size(); ++i) {
        auto* swatch = new ColourSwatch(colours[i], grid);
        swatch->setObjectName(QStringLiteral("richTextSwatch%1").arg(i));
        // Five to a row: index 7 lands in row 1, column 2, both counted from 0.
        layout->addWidget(swatch, i / 5, i % 5);
        connect(swatch, &QToolButton::clicked, this, [this, menu, background, colour = colours[i]] {
            // A click on a widget inside a menu does not trigger a menu action, so the menu has to
            // be closed by hand.
            menu->close();
            changeFormat(*m_editor->textEdit(), [&](QTextCharFormat& format) {
                if (background)
                    format.setBackground(colour);
                else
                    format.setForeground(colour);
            });
        });
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
    QAction* none = menu->addAction(translate(this, QStringLiteral("기본 색")));
    none->setProperty(kLabelProperty, QStringLiteral("기본 색"));
    connect(none, &QAction::triggered, this, [this, background] {
        // A link keeps its foreground, because editLink stores the link colour in that same
        // property. Its highlight can be removed like that of other text.
        changeFormat(*m_editor->textEdit(), [&](QTextCharFormat& format) {
            if (background)
                format.clearBackground();
            else if (!format.isAnchor())
                format.clearForeground();
        });
    });
    return menu;
}

QMenu* RichTextToolbar::sizeMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("richTextSizeMenu"));
    const QStringList labels = {QStringLiteral("작게"), QStringLiteral("보통"),
                                QStringLiteral("크게"), QStringLiteral("아주 크게")};
    const QList<int>& sizes = textSizes();
    for (int i = 0; i < sizes.size(); ++i) {
        QAction* action = menu->addAction(translate(this, labels[i]));
        action->setProperty(kLabelProperty, labels[i]);
        // The editor's own size becomes 0, which below means removing the size instead of writing
        // one. Choosing 14 therefore leaves no size in the format, while 18 is stored as 18
        // pixels. If the second entry of textSizes changes, this number must follow.
        const int pixels = sizes[i] == 14 ? 0 : sizes[i];
        connect(action, &QAction::triggered, this, [this, pixels] {
            changeFormat(*m_editor->textEdit(), [&](QTextCharFormat& format) {
                // A point size, for instance from pasted text, would otherwise remain beside the
                // pixel size.
                format.clearProperty(QTextFormat::FontPointSize);
                if (pixels > 0)
                    format.setProperty(QTextFormat::FontPixelSize, pixels);
                else
                    format.clearProperty(QTextFormat::FontPixelSize);
            });
        });
    }
    return menu;
}

// Adds the properties set in `format` to the selection, or to the typing format when nothing is
// selected, and leaves the others alone. The focus goes back to the text so that typing can
// continue.
void RichTextToolbar::mergeFormat(const QTextCharFormat& format) {
    QTextEdit* edit = m_editor->textEdit();
    edit->mergeCurrentCharFormat(format);
    edit->setFocus();
}

// The list at the caret decides what happens. None there starts a new list, one of the asked kind
// is dissolved for the selected blocks, and one of the other kind changes its style.
void RichTextToolbar::toggleList(bool ordered) {
    QTextEdit* edit = m_editor->textEdit();
    QTextCursor cursor = edit->textCursor();
    const QTextListFormat::Style style =
        ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        // Whatever is not decimal counts as bullets, so the bullet button also dissolves the
        // circle lists that changeIndent makes.
        const bool sameKind = (list->format().style() == QTextListFormat::ListDecimal) == ordered;
        if (sameKind) {
            // Out of the list: every selected block becomes a paragraph again.
            const int end = cursor.selectionEnd();
            // Without a selection, start and end are equal; `<=` still takes in the caret's block
            // when the caret stands at its very first position.
            for (QTextBlock block = edit->document()->findBlock(cursor.selectionStart());
                 block.isValid() && block.position() <= end; block = block.next()) {
                if (QTextList* own = block.textList())
                    own->remove(block);
                QTextCursor reset(block);
                // Read only after the removal: an earlier copy would still refer to the list and
                // put the block back into it. Removing also moves the list's indent onto the
                // block, so it is reset to 0.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                reset.setBlockFormat(format);
            }
        } else {
            // The format belongs to the list as a whole, so items outside the selection change
            // with it.
            QTextListFormat format = list->format();
            format.setStyle(style);
            list->setFormat(format);
        }
    } else {
        cursor.createList(style);
    }
    cursor.endEditBlock();
    edit->setFocus();
}

// Nesting is a property of the list and not of the item, so the caret's block moves from its list
// to one at the new level. Outside a list this does nothing.
void RichTextToolbar::changeIndent(int step) {
    QTextEdit* edit = m_editor->textEdit();
    QTextCursor cursor = edit->textCursor();
    QTextList* list = cursor.currentList();
    if (!list)
        return;
    const QTextBlock block = cursor.block();
    // Copied before the block is removed, because the document deletes a list that has lost its
    // last item and `list` may then dangle.
    QTextListFormat format = list->format();
    const int level = format.indent() + step;
    cursor.beginEditBlock();
    list->remove(block);
    // An item at level 1 moved outwards reaches 0 and becomes a plain paragraph.
    if (level < 1) {
        QTextBlockFormat plain = block.blockFormat();
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    } else {
        // Joins the nearest list above at that level, so that siblings share one list.
        QTextList* sibling = nullptr;
        // Deeper items are passed over. Going to level 2 below items of levels 2 and 3, the search
        // skips the 3 and joins the list of the 2. A shallower item or a block outside any list
        // ends it, since a list beyond that point belongs to another branch.
        for (QTextBlock above = block.previous(); above.isValid() && above.textList();
             above = above.previous()) {
            const int indent = above.textList()->format().indent();
            if (indent == level) {
                sibling = above.textList();
                break;
            }
            if (indent < level)
                break;
        }
        if (sibling) {
            sibling->add(block);
        } else {
            format.setIndent(level);
            // A disc list going from level 1 to 2 gets circles. Numbers keep their style, and so
            // does a circle list going on to level 3.
            format.setStyle(level % 2 == 0 && format.style() == QTextListFormat::ListDisc
                                ? QTextListFormat::ListCircle
                                : format.style());
            cursor.createList(format);
        }
    }
    cursor.endEditBlock();
    edit->setFocus();
}

// Alignment belongs to paragraphs, so each block that the selection touches changes as a whole, or
// the caret's block when nothing is selected.
void RichTextToolbar::setAlignment(Qt::Alignment alignment) {
    QTextEdit* edit = m_editor->textEdit();
    edit->setAlignment(alignment);
    edit->setFocus();
}

// Shows the dialog without blocking; the work happens in the handler when the user accepts. The
// link then goes to the selection as it is at that moment.
void RichTextToolbar::editLink() {
    QTextEdit* edit = m_editor->textEdit();
    auto* dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("richTextLinkDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(translate(this, QStringLiteral("링크 삽입")));
    dialog->setLabelText(translate(this, QStringLiteral("이동할 링크:")));
    // Starts from the address of the link at the caret, so the same dialog also edits a link, or
    // removes it when the field is emptied.
    dialog->setTextValue(edit->currentCharFormat().anchorHref());
    connect(dialog, &QInputDialog::textValueSelected, this, [edit](const QString& typed) {
        const QString href = typed.trimmed();
        if (href.isEmpty()) {
            // Undoes each property that the link format below sets; the two must be kept in step.
            changeFormat(*edit, [](QTextCharFormat& format) {
                format.setAnchor(false);
                format.clearProperty(QTextFormat::AnchorHref);
                format.clearForeground();
                format.setFontUnderline(false);
            });
            return;
        }
        // Only an address that the policy returns unchanged is taken. Otherwise the text stays as
        // it is, and no altered address is put in place of the typed one.
        if (MailUrlPolicy::safeLink(href) != href)
            return;
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(href);
        format.setForeground(QGuiApplication::palette().link());
        format.setFontUnderline(true);
        QTextCursor cursor = edit->textCursor();
        if (cursor.hasSelection()) {
            // Merging keeps bold, size and the like on the selected text.
            cursor.mergeCharFormat(format);
        } else {
            // With nothing selected the address itself becomes the visible text, in the format at
            // the caret with the link properties added.
            QTextCharFormat plain = edit->currentCharFormat();
            plain.merge(format);
            cursor.insertText(href, plain);
        }
        edit->setFocus();
    });
    dialog->open();
}

void RichTextToolbar::clearFormat() {
    changeFormat(*m_editor->textEdit(), [](QTextCharFormat& format) {
        // Properties are removed and not set to plain values, so the text falls back to the
        // defaults of its surroundings. A size can sit in any of three properties, pixel, point or
        // relative, so all three go.
        for (const auto property :
             {QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::FontStrikeOut,
              QTextFormat::BackgroundBrush, QTextFormat::FontPixelSize, QTextFormat::FontPointSize,
              QTextFormat::FontSizeAdjustment})
            format.clearProperty(property);
        // Colour and underline are what marks a link as one, so a link keeps both. Elsewhere the
        // underline can be held in two properties, and both are cleared.
        if (!format.isAnchor()) {
            format.clearProperty(QTextFormat::ForegroundBrush);
            format.clearProperty(QTextFormat::TextUnderlineStyle);
            format.clearProperty(QTextFormat::FontUnderline);
        }
    });
}

void RichTextToolbar::updateStates() {
    const QTextCharFormat format = m_editor->textEdit()->currentCharFormat();
    // A heading's own weight is no bold of the text, as the writer sees it.
    const int heading = m_editor->textEdit()->textCursor().blockFormat().headingLevel();
    // Bold text in a heading of level 2 leaves the button unchecked, while the same weight in a
    // plain paragraph (level 0) or a heading of level 4 checks it.
    m_bold->setChecked(format.fontWeight() >= QFont::DemiBold && (heading < 1 || heading > 3));
    m_italic->setChecked(format.fontItalic());
    // The underline of a link comes with the link and is not shown as one the user chose.
    m_underline->setChecked(format.fontUnderline() && !format.isAnchor());
    m_strike->setChecked(format.fontStrikeOut());
}

void RichTextToolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void RichTextToolbar::retranslate() {
    for (QToolButton* button : std::as_const(m_buttons)) {
        button->setToolTip(translate(this, button->property(kLabelProperty).toString()));
        if (QMenu* menu = button->menu()) {
            for (QAction* action : menu->actions()) {
                // Actions without a stored label, such as the one holding the colour swatches,
                // have no text to translate and are passed over.
                const QString label = action->property(kLabelProperty).toString();
                if (!label.isEmpty())
                    action->setText(translate(this, label));
            }
        }
    }
}

} // namespace brindle
