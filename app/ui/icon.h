#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace brindle {

// Every glyph the app draws, by what it means. Views name a glyph here and never a
// font or a code point, so the icon set can change in one place.
enum class Glyph {
    close,
    compose,
    fileDrawer,
    autoSend,
    inbox,
    allMail,
    send,
    drafts,
    spam,
    trash,
    folder,
    expandLess,
    expandMore,
    add,
    confirm,
    assistant,
    arrowForward,
    star,
    starOutline,
    error,
    success,
    menu,
    search,
    refresh,
    help,
    account,
    attachment,
    upload,
    image,
    person,
    copy,
    info,
    mail,
    download,
    visible,
    hidden,
    clear,
    moreVertical,
    back,
    settings,
    language,
    domain,
    members,
    integrations,
    update,
    signOut,
    mailUnread,
    mailRead,
    bold,
    italic,
    underline,
    strikeThrough,
    textColour,
    highlight,
    textSize,
    bulletList,
    numberedList,
    indentMore,
    indentLess,
    alignLeft,
    alignCenter,
    alignRight,
    insertLink,
    clearFormat,
    undo,
    redo,
    previousPage,
    nextPage,
};

// The icon table: each glyph's icon in the bundled icon font, drawn as a filled outline
// at any size and colour.
class Icon {
public:
    static const QList<Glyph>& all();
    // The icon font's name for the glyph's icon.
    static QString fontName(Glyph glyph);
    // The code point of that icon in the bundled font; 0 when the font lacks the name.
    static char32_t codePoint(Glyph glyph);
    // Arrows that point along the line of text turn round in right-to-left text.
    static bool mirrorsInRightToLeft(Glyph glyph);
    // The outline on the font's 24-unit design grid scaled to `size` pixels, with the
    // glyph's box at the origin; empty when the font has no such glyph.
    static QPainterPath outline(Glyph glyph, qreal size);

    // Draws the glyph centred in `box`, as large as the box's shorter side.
    static void paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& color,
                      Qt::LayoutDirection direction = Qt::LeftToRight);
    static QPixmap pixmap(Glyph glyph, int size, const QColor& color, qreal devicePixelRatio = 1,
                          Qt::LayoutDirection direction = Qt::LeftToRight);
};

// A QIcon of the glyph in `color`, greyed out for the disabled mode.
QIcon iconFor(Glyph glyph, const QColor& color = QColor(0x46, 0x59, 0x77),
              Qt::LayoutDirection direction = Qt::LeftToRight);

} // namespace brindle
