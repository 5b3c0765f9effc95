/*
 * Writes a QTextDocument as a small set of HTML elements, appended to one string. write starts at
 * the root frame, writeFrame walks blocks and tables, writeBlock picks the element for a block,
 * and writeInline writes its fragments. A Context carries the open lists from one block to the
 * next; each frame and each table cell has its own and closes it at the end. Image names are
 * turned into addresses by the function given to the constructor.
 */
#include "compose/editor/rich_text_html_writer.h"

#include <vector>

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace brindle {

namespace {

constexpr QChar kLineSeparator(0x2028);
constexpr QChar kObjectMark(0xFFFC);
constexpr QChar kNoBreakSpace(0x00A0);

// The numbering style is not kept: letters and Roman numerals come out as a plain ordered list,
// and so does an undefined style.
bool isOrdered(const QTextListFormat& format) {
    switch (format.style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return false;
    default:
        return true;
    }
}

// Qt's reader takes no text-align:justify, so justified text is written as left.
QString alignmentStyle(Qt::Alignment alignment) {
    // AlignAbsolute is a flag beside the direction and would spoil the comparisons. The results
    // start with a blank so that they can follow a tag name directly.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignHCenter)
        return QStringLiteral(" style=\"text-align:center\"");
    if (horizontal == Qt::AlignRight || horizontal == Qt::AlignTrailing)
        return QStringLiteral(" style=\"text-align:right\"");
    return {};
}

// A property can be present with an empty brush, which means no colour; its colour would otherwise
// be written as if it had been chosen.
bool hasBrush(const QTextCharFormat& format, QTextFormat::Property property) {
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

QString colourName(const QBrush& brush) {
    return brush.color().name(QColor::HexRgb);
}

// Qt's reader gives every link the palette's link colour and an underline; those are
// the link's look, not formats of the text.
bool isLinkColour(const QTextCharFormat& format) {
    return format.isAnchor() &&
           format.foreground().color() == QGuiApplication::palette().link().color();
}

// Empty when there is nothing to write, and the caller then leaves out the span. Red text at 12
// points gives color:#ff0000;font-size:12pt. If both sizes are set, pixels win.
QString spanStyle(const QTextCharFormat& format) {
    QStringList style;
    if (hasBrush(format, QTextFormat::ForegroundBrush) && !isLinkColour(format))
        style << QStringLiteral("color:") + colourName(format.foreground());
    if (hasBrush(format, QTextFormat::BackgroundBrush))
        style << QStringLiteral("background-color:") + colourName(format.background());
    if (format.hasProperty(QTextFormat::FontPixelSize))
        style
            << QStringLiteral("font-size:%1px").arg(format.intProperty(QTextFormat::FontPixelSize));
    else if (format.hasProperty(QTextFormat::FontPointSize))
        style << QStringLiteral("font-size:%1pt")
                     .arg(format.doubleProperty(QTextFormat::FontPointSize));
    return style.join(u';');
}

// HTML folds runs of blanks; the ones that would fold, or vanish at a line's ends, are
// written as no-break spaces.
QString escapedRun(const QString& blockText, int start, int length) {
    QString out;
    out.reserve(length + 16);
    for (int i = start; i < start + length; ++i) {
        const QChar c = blockText.at(i);
        if (c == u'&') {
            out += QStringLiteral("&amp;");
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'>') {
            out += QStringLiteral("&gt;");
        } else if (c == u'"') {
            out += QStringLiteral("&quot;");
        } else if (c == kLineSeparator || c == QChar::LineFeed) {
            out += QStringLiteral("<br>");
        } else if (c == kNoBreakSpace) {
            out += QStringLiteral("&nbsp;");
        } else if (c == u'\t') {
            out += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
        } else if (c == u' ') {
            // Neighbours come from the whole block, so a blank at the edge of a fragment is judged
            // rightly. In "a  b" the first blank stays plain and the second, which follows a
            // blank, becomes a no-break space.
            const bool atStart = i == 0 || blockText.at(i - 1).isSpace();
            const bool atEnd = i + 1 == blockText.size() || blockText.at(i + 1) == kLineSeparator;
            out += atStart || atEnd ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        } else if (c != kObjectMark) {
            out += c;
        }
    }
    return out;
}

// A horizontal rule is a block without text too, and would be lost beside a table if it were not
// told apart.
bool isStructural(const QTextBlock& block) {
    return block.text().isEmpty() &&
           !block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

} // namespace

// The lists open around the block being written, innermost last. A level that the
// document skips is opened without a list of its own.
class RichTextHtmlWriter::Context {
public:
    // list is null for a level opened only to reach a deeper one. itemOpen means that an li still
    // needs its end tag.
    struct OpenList {
        const QTextList* list;
        int indent;
        bool ordered;
        bool itemOpen;
    };

    void closeTo(int indent, QString& out) {
        while (!m_open.empty() && m_open.back().indent > indent)
            closeInnermost(out);
    }
    void closeAll(QString& out) { closeTo(0, out); }

    // Brings the open lists to where the next li can start. For items a, b and c at indents 1, 2
    // and 1, b's list opens inside a's li, which is still open; at c, closeTo ends b and its list,
    // and then a's li is closed.
    void enter(const QTextList* list, QString& out) {
        // An indent of 0 counts as 1; otherwise closeTo would end the list before each of its
        // items.
        const int indent = std::max(1, list->format().indent());
        const bool ordered = isOrdered(list->format());
        closeTo(indent, out);
        // Two different lists that meet at one indent stay two lists. A level whose list is null
        // also ends here when an item arrives at its indent.
        if (!m_open.empty() && m_open.back().indent == indent && m_open.back().list != list)
            closeInnermost(out);
        if (!m_open.empty() && m_open.back().indent == indent) {
            if (m_open.back().itemOpen)
                out += QStringLiteral("</li>");
            m_open.back().itemOpen = false;
            return;
        }
        // A first item at indent 3 opens three levels, and only the third records the list.
        while (m_open.empty() || m_open.back().indent < indent) {
            const int level = m_open.empty() ? 1 : m_open.back().indent + 1;
            out += ordered ? QStringLiteral("<ol>") : QStringLiteral("<ul>");
            m_open.push_back({level == indent ? list : nullptr, level, ordered, false});
        }
    }
    // Needs a preceding enter, which leaves at least one list open. The li stays open so that a
    // deeper list can go inside it.
    void itemOpened() { m_open.back().itemOpen = true; }

private:
    void closeInnermost(QString& out) {
        if (m_open.back().itemOpen)
            out += QStringLiteral("</li>");
        out += m_open.back().ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
        m_open.pop_back();
    }

    std::vector<OpenList> m_open;
};

RichTextHtmlWriter::RichTextHtmlWriter(ImageSource images)
    : m_images(std::move(images)) {}

// The ampersand goes first; later, it would also escape the ampersands that the other replacements
// write.
QString RichTextHtmlWriter::escaped(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    return out;
}

QString RichTextHtmlWriter::write(const QTextDocument& document) const {
    // An empty document still has one block, which would otherwise be written as a paragraph with
    // a line break.
    if (document.isEmpty())
        return {};
    QString out;
    writeFrame(*document.rootFrame(), out);
    return out;
}

void RichTextHtmlWriter::writeFrame(const QTextFrame& frame, QString& out) const {
    Context context;
    // Lets the next block know that it follows a table. Of two empty blocks after a table, the
    // first is dropped as Qt's own and the second is written.
    bool afterTable = false;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        // Qt keeps an empty block on each side of a table, which its reader makes again.
        const bool tableSide = afterTable || qobject_cast<const QTextTable*>(
                                                 (++QTextFrame::iterator(it)).currentFrame());
        afterTable = false;
        if (const QTextFrame* child = it.currentFrame()) {
            afterTable = qobject_cast<const QTextTable*>(child) != nullptr;
            // Open lists end before a table or frame, whose tags would otherwise land inside the
            // last li.
            context.closeAll(out);
            const auto* table = qobject_cast<const QTextTable*>(child);
            if (!table) {
                writeFrame(*child, out);
                continue;
            }
            out += QStringLiteral("<table>");
            for (int row = 0; row < table->rows(); ++row) {
                out += QStringLiteral("<tr>");
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    // A merged cell is returned for each position it covers but written only at
                    // its top left one. If the first cell spans two columns, cellAt(0, 1) reports
                    // column 0 and is skipped.
                    if (cell.row() != row || cell.column() != column)
                        continue;
                    out += QStringLiteral("<td");
                    if (cell.rowSpan() > 1)
                        out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
                    if (cell.columnSpan() > 1)
                        out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
                    out += u'>';
                    // Lists in a cell must be closed before the cell's end tag, so they are
                    // tracked apart from those outside.
                    Context cellContext;
                    for (auto inner = cell.begin(); !inner.atEnd(); ++inner) {
                        if (const QTextFrame* nested = inner.currentFrame()) {
                            cellContext.closeAll(out);
                            writeFrame(*nested, out);
                        } else {
                            writeBlock(inner.currentBlock(), cellContext, out);
                        }
                    }
                    cellContext.closeAll(out);
                    out += QStringLiteral("</td>");
                }
                out += QStringLiteral("</tr>");
            }
            out += QStringLiteral("</table>");
        } else if (!tableSide || !isStructural(it.currentBlock())) {
            writeBlock(it.currentBlock(), context, out);
        }
    }
    context.closeAll(out);
}

void RichTextHtmlWriter::writeBlock(const QTextBlock& block, Context& context, QString& out) const {
    const QTextBlockFormat format = block.blockFormat();
    const QString align = alignmentStyle(format.alignment());
    // The text goes straight into the li without a paragraph; Context writes the end tag later.
    if (const QTextList* list = block.textList()) {
        context.enter(list, out);
        out += QStringLiteral("<li") + align + u'>';
        writeInline(block, out);
        context.itemOpened();
        return;
    }
    context.closeAll(out);
    if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        out += QStringLiteral("<hr>");
        return;
    }
    const int heading = format.headingLevel();
    // Level 2 gives h2, while level 4 gives p. writeInline tests the same range for bold text, so
    // the two must change together.
    const QString tag =
        heading >= 1 && heading <= 3 ? QStringLiteral("h%1").arg(heading) : QStringLiteral("p");
    out += u'<' + tag + align + u'>';
    writeInline(block, out);
    out += QStringLiteral("</") + tag + u'>';
}

void RichTextHtmlWriter::writeInline(const QTextBlock& block, QString& out) const {
    const QString text = block.text();
    if (text.isEmpty()) {
        // Gives the blank line its height in a browser. When the HTML is read back,
        // RichTextEditor::settle takes the lone break out again.
        out += QStringLiteral("<br>");
        return;
    }
    const int heading = block.blockFormat().headingLevel();
    // These headings are bold by themselves, so their weight is not written as strong.
    const bool headingBold = heading >= 1 && heading <= 3;
    QString openHref;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        // A link stays open across fragments with the same address, so one with a bold word in it
        // remains a single link. This runs before the image branch, so images can be inside links
        // too.
        if (href != openHref) {
            if (!openHref.isEmpty())
                out += QStringLiteral("</a>");
            if (!href.isEmpty())
                out += QStringLiteral("<a href=\"") + escaped(href) +
                       QStringLiteral("\" target=\"_blank\">");
            openHref = href;
        }
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            const QString src = m_images(image.name());
            if (src.isEmpty())
                continue;
            QString tag = QStringLiteral("<img src=\"") + escaped(src) + u'"';
            // Only the width is written; the height then follows from the image's proportions.
            if (image.hasProperty(QTextFormat::ImageWidth))
                tag += QStringLiteral(" width=\"%1\"").arg(qRound(image.width()));
            tag += u'>';
            // Equal images in a row form one fragment, so a length of 3 needs the tag three times.
            for (int i = 0; i < fragment.length(); ++i)
                out += tag;
            continue;
        }
        QStringList open;
        if (format.fontWeight() >= QFont::DemiBold && !headingBold)
            open << QStringLiteral("strong");
        if (format.fontItalic())
            open << QStringLiteral("em");
        if (format.fontUnderline() && !format.isAnchor())
            open << QStringLiteral("u");
        if (format.fontStrikeOut())
            open << QStringLiteral("s");
        // These tags open and close within one fragment, in mirrored order, so they never overlap
        // a link's tags.
        for (const QString& tag : std::as_const(open))
            out += u'<' + tag + u'>';
        const QString style = spanStyle(format);
        if (!style.isEmpty())
            out += QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
        // A fragment's position counts from the start of the document, while escapedRun needs the
        // offset within the block.
        out += escapedRun(text, fragment.position() - block.position(), fragment.length());
        if (!style.isEmpty())
            out += QStringLiteral("</span>");
        for (auto tag = open.crbegin(); tag != open.crend(); ++tag)
            out += QStringLiteral("</") + *tag + u'>';
    }
    // A link that reaches the end of the block has no later fragment to close it.
    if (!openHref.isEmpty())
        out += QStringLiteral("</a>");
}

} // namespace brindle
