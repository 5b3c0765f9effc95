/*
 * Turns glyph values into vector shapes and paints them. The table gives a glyph's font name, a
 * resource list turns the name into a code point, and the icon font supplies the outline, which is
 * cached once on a 24-unit grid. Painting only transforms that outline, so all sizes and pixel
 * ratios share one cache entry. Where a lookup or resource fails, the outline is empty and nothing
 * is drawn. The outline cache has no lock, so outline(), paint() and pixmap() have to stay on one
 * thread.
 */
#include "ui/icon.h"

#include <array>

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>

#include "ui/glyph_icon_engine.h"

namespace brindle {

namespace {

// Several glyphs may share a font name, as integrations and insertLink share "link", so a name
// cannot be turned back into one glyph.
struct GlyphEntry {
    Glyph glyph;
    const char* fontName;
    // Set for glyphs that point along the reading direction, such as send and back. alignLeft and
    // alignRight show a fixed side and keep their shape.
    bool mirrors;
};

// By meaning: what the glyph stands for where the views use it.
constexpr std::array kGlyphTable{
    GlyphEntry{Glyph::close, "close", false},
    GlyphEntry{Glyph::compose, "edit", false},
    GlyphEntry{Glyph::fileDrawer, "inventory_2", false},
    GlyphEntry{Glyph::autoSend, "schedule_send", false},
    GlyphEntry{Glyph::inbox, "inbox", false},
    GlyphEntry{Glyph::allMail, "all_inbox", false},
    GlyphEntry{Glyph::send, "send", true},
    GlyphEntry{Glyph::drafts, "drafts", false},
    GlyphEntry{Glyph::spam, "report", false},
    GlyphEntry{Glyph::trash, "delete_outline", false},
    GlyphEntry{Glyph::folder, "folder", false},
    GlyphEntry{Glyph::expandLess, "expand_less", false},
    GlyphEntry{Glyph::expandMore, "expand_more", false},
    GlyphEntry{Glyph::add, "add", false},
    GlyphEntry{Glyph::confirm, "check", false},
    GlyphEntry{Glyph::assistant, "auto_awesome", false},
    GlyphEntry{Glyph::arrowForward, "arrow_forward", true},
    GlyphEntry{Glyph::star, "star", false},
    GlyphEntry{Glyph::starOutline, "star_border", false},
    GlyphEntry{Glyph::error, "error_outline", false},
    GlyphEntry{Glyph::success, "check_circle", false},
    GlyphEntry{Glyph::menu, "menu", false},
    GlyphEntry{Glyph::search, "search", false},
    GlyphEntry{Glyph::refresh, "refresh", false},
    GlyphEntry{Glyph::help, "help_outline", false},
    GlyphEntry{Glyph::account, "account_circle", false},
    GlyphEntry{Glyph::attachment, "attach_file", false},
    GlyphEntry{Glyph::upload, "file_upload", false},
    GlyphEntry{Glyph::image, "image", false},
    GlyphEntry{Glyph::person, "person_outline", false},
    GlyphEntry{Glyph::copy, "content_copy", false},
    GlyphEntry{Glyph::info, "info_outline", false},
    GlyphEntry{Glyph::mail, "mail_outline", false},
    GlyphEntry{Glyph::download, "download", false},
    GlyphEntry{Glyph::visible, "visibility", false},
    GlyphEntry{Glyph::hidden, "visibility_off", false},
    GlyphEntry{Glyph::clear, "cancel", false},
    GlyphEntry{Glyph::moreVertical, "more_vert", false},
    GlyphEntry{Glyph::back, "arrow_back", true},
    GlyphEntry{Glyph::settings, "settings", false},
    GlyphEntry{Glyph::language, "language", false},
    GlyphEntry{Glyph::domain, "public", false},
    GlyphEntry{Glyph::members, "group", false},
    GlyphEntry{Glyph::integrations, "link", false},
    GlyphEntry{Glyph::update, "system_update", false},
    GlyphEntry{Glyph::signOut, "logout", true},
    GlyphEntry{Glyph::mailUnread, "markunread", false},
    GlyphEntry{Glyph::mailRead, "drafts", false},
    GlyphEntry{Glyph::bold, "format_bold", false},
    GlyphEntry{Glyph::italic, "format_italic", false},
    GlyphEntry{Glyph::underline, "format_underlined", false},
    GlyphEntry{Glyph::strikeThrough, "format_strikethrough", false},
    GlyphEntry{Glyph::textColour, "format_color_text", false},
    GlyphEntry{Glyph::highlight, "format_color_fill", false},
    GlyphEntry{Glyph::textSize, "format_size", false},
    GlyphEntry{Glyph::bulletList, "format_list_bulleted", false},
    GlyphEntry{Glyph::numberedList, "format_list_numbered", false},
    GlyphEntry{Glyph::indentMore, "format_indent_increase", true},
    GlyphEntry{Glyph::indentLess, "format_indent_decrease", true},
    GlyphEntry{Glyph::alignLeft, "format_align_left", false},
    GlyphEntry{Glyph::alignCenter, "format_align_center", false},
    GlyphEntry{Glyph::alignRight, "format_align_right", false},
    GlyphEntry{Glyph::insertLink, "link", false},
    GlyphEntry{Glyph::clearFormat, "format_clear", false},
    GlyphEntry{Glyph::undo, "undo", true},
    GlyphEntry{Glyph::redo, "redo", true},
    GlyphEntry{Glyph::previousPage, "chevron_left", true},
    GlyphEntry{Glyph::nextPage, "chevron_right", true},
};

// The font's glyphs are drawn on a 24-unit square.
constexpr qreal kDesignGrid = 24;

// Every Glyph value needs a row in the table: running off the end of the search reaches
// Q_UNREACHABLE(), which is undefined behaviour. A new value therefore has to be added in both
// places.
const GlyphEntry& entryFor(Glyph glyph) {
    for (const GlyphEntry& entry : kGlyphTable) {
        if (entry.glyph == glyph)
            return entry;
    }
    Q_UNREACHABLE();
}

// The file is read once, on the first call. If it cannot be opened, the empty table is kept for
// the rest of the run and each lookup falls back to 0.
const QHash<QString, char32_t>& codePoints() {
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> read;
        QFile file(QStringLiteral(":/icons/codepoints"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "Icon code points failed: " << file.errorString();
            return read;
        }
        while (!file.atEnd()) {
            // A line holds a name and a hexadecimal number: "name 41" is stored as 65. Lines with
            // another number of fields or an unreadable number are skipped, and a repeated name
            // keeps its last value.
            const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
            bool ok = false;
            const uint value = fields.size() == 2 ? fields[1].toUInt(&ok, 16) : 0;
            if (ok)
                read.insert(QString::fromLatin1(fields[0]), value);
        }
        return read;
    }();
    return table;
}

// One font at the design size; outlines are scaled from it.
const QRawFont& iconFont() {
    // Loading at a pixel size equal to the grid gives outlines directly in grid units. After a
    // failure the font stays invalid, which designOutline() checks before using it.
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "Icon font failed: " << file.errorString();
            return QRawFont();
        }
        return QRawFont(file.readAll(), kDesignGrid);
    }();
    return font;
}

// The outline on the design grid, its box from (0, 0) to (24, 24).
const QPainterPath& designOutline(Glyph glyph) {
    // Empty outlines are cached too, so a glyph that failed is not looked up again. The returned
    // reference points into the hash, and a later insert may move its entries, so callers must use
    // it at once and not keep it.
    static QHash<Glyph, QPainterPath> cache;
    const auto found = cache.constFind(glyph);
    if (found != cache.constEnd())
        return *found;
    QPainterPath path;
    const char32_t code = Icon::codePoint(glyph);
    const QRawFont& font = iconFont();
    if (code != 0 && font.isValid() && font.supportsCharacter(code)) {
        const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
        // Index 0 is the font's placeholder for a missing character; rejecting it leaves the
        // outline empty instead of showing a box.
        if (indexes.size() == 1 && indexes[0] != 0) {
            // Outlines sit on the baseline; the grid spans the ascent and descent.
            const qreal height = font.ascent() + font.descent();
            // Font outlines have y 0 at the baseline and negative values above it. With an ascent
            // of 26 and a descent of 2 the shift is 26 + (24 - 28) / 2 = 24, so the span from -26
            // to 2 becomes -2 to 26, centred on 12.
            path = font.pathForGlyph(indexes[0])
                       .translated(0, font.ascent() + (kDesignGrid - height) / 2);
        }
    }
    return *cache.insert(glyph, path);
}

} // namespace

// Lists the glyphs in table order, built once on the first call.
const QList<Glyph>& Icon::all() {
    static const QList<Glyph> glyphs = [] {
        QList<Glyph> list;
        for (const GlyphEntry& entry : kGlyphTable)
            list.append(entry.glyph);
        return list;
    }();
    return glyphs;
}

QString Icon::fontName(Glyph glyph) {
    return QString::fromLatin1(entryFor(glyph).fontName);
}

char32_t Icon::codePoint(Glyph glyph) {
    // Returns 0 for a name that is not in the list, which designOutline() takes as having no
    // glyph.
    return codePoints().value(fontName(glyph), 0);
}

bool Icon::mirrorsInRightToLeft(Glyph glyph) {
    return entryFor(glyph).mirrors;
}

QPainterPath Icon::outline(Glyph glyph, qreal size) {
    // The path starts at the origin and is never mirrored; only paint() takes the text direction
    // into account.
    return QTransform::fromScale(size / kDesignGrid, size / kDesignGrid).map(designOutline(glyph));
}

void Icon::paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& color,
                 Qt::LayoutDirection direction) {
    // The glyph keeps its square shape and is centred: in a box of 40 by 20 it is 20 across, with
    // 10 free on either side.
    const qreal size = std::min(box.width(), box.height());
    if (size <= 0)
        return;
    // QTransform applies the steps to a point in reverse order of these calls: centre the grid on
    // the origin, scale, flip, then move to the box's centre. Flipping about the origin thus keeps
    // the glyph in its box. In a box of 48 at (0, 0), grid point (24, 12) lands on (48, 24), or on
    // (0, 24) when mirrored.
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    if (direction == Qt::RightToLeft && mirrorsInRightToLeft(glyph))
        transform.scale(-1, 1);
    transform.scale(size / kDesignGrid, size / kDesignGrid);
    transform.translate(-kDesignGrid / 2, -kDesignGrid / 2);
    // The caller's pen, brush and render hints must survive the call, so they are saved here and
    // restored after drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(transform.map(designOutline(glyph)));
    painter.restore();
}

QPixmap Icon::pixmap(Glyph glyph, int size, const QColor& color, qreal devicePixelRatio,
                     Qt::LayoutDirection direction) {
    // The size is in logical pixels: 20 at a ratio of 1.5 allocates 30 by 30 device pixels, while
    // the drawing below still uses a box of 20.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, size, size), glyph, color, direction);
    return pixmap;
}

QIcon iconFor(Glyph glyph, const QColor& color, Qt::LayoutDirection direction) {
    // The QIcon takes ownership of the engine, which draws the glyph whenever a size is requested.
    return QIcon(new GlyphIconEngine(glyph, color, direction));
}

} // namespace brindle
