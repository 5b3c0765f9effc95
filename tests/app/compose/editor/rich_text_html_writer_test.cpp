/*
 * Checks the exact HTML that the writer makes from documents built with Qt's cursor and format
 * calls. A table pairs build functions with expected texts; one test writes each document,
 * compares, loads the result through Qt's own HTML reader and writes it again. Equal text both
 * times means that Qt's reader understands the output and loses nothing the writer looks at.
 * Headings, which start from HTML, and the empty document have tests of their own.
 */
#include <functional>

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include "compose/editor/rich_text_html_writer.h"

using namespace brindle;

namespace {

QString write(const QTextDocument& document) {
    // Gives the writer the address for an image name; an empty string makes it leave the image
    // out. The data: case is needed for the second write, where the name read back is the data URL
    // that a keep: name was turned into.
    const RichTextHtmlWriter writer([](const QString& name) {
        if (name.startsWith(QLatin1String("keep:")))
            return QStringLiteral("data:image/png;base64,QUJD");
        return name.startsWith(QLatin1String("data:")) ? name : QString();
    });
    return writer.write(document);
}

// The setters return nothing and cannot be chained, so this lets a case state its format within
// one expression.
QTextCharFormat formatWith(const std::function<void(QTextCharFormat&)>& set) {
    QTextCharFormat format;
    set(format);
    return format;
}

void insertFormatted(QTextDocument& document, const QTextCharFormat& format,
                     const QString& text = QStringLiteral("굵은 text")) {
    // Starts at position 0, so the document should be empty. The plain "a " in front shows where
    // the format begins.
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a "));
    cursor.insertText(text, format);
}

struct WriterCase {
    const char* name;
    std::function<void(QTextDocument&)> build;
    QString html;
};

const std::vector<WriterCase>& writerCases() {
    static const std::vector<WriterCase> cases = {
        {"bold",
         [](QTextDocument& d) {
             insertFormatted(d, formatWith([](auto& f) { f.setFontWeight(QFont::Bold); }));
         },
         "<p>a <strong>굵은 text</strong></p>"},
        {"italic underline strike",
         [](QTextDocument& d) {
             insertFormatted(d, formatWith([](auto& f) {
                                 // A format does not record the order in which its properties were
                                 // set, so the nesting of em, u and s is the writer's own fixed
                                 // order.
                                 f.setFontItalic(true);
                                 f.setFontUnderline(true);
                                 f.setFontStrikeOut(true);
                             }),
                             "x");
         },
         "<p>a <em><u><s>x</s></u></em></p>"},
        {"colour background size",
         [](QTextDocument& d) {
             insertFormatted(d, formatWith([](auto& f) {
                                 f.setForeground(QColor(0xd9, 0x2d, 0x20));
                                 f.setBackground(QColor(0xff, 0xf4, 0xc2));
                                 // Set as a property because QTextCharFormat has a setter for the
                                 // point size only. Colour, background and size must share a
                                 // single span.
                                 f.setProperty(QTextFormat::FontPixelSize, 18);
                             }),
                             "x");
         },
         "<p>a <span style=\"color:#d92d20;background-color:#fff4c2;font-size:18px\">x</span></p>"},
        {"link with target, escaped",
         [](QTextDocument& d) {
             insertFormatted(d, formatWith([](auto& f) {
                                 f.setAnchor(true);
                                 f.setAnchorHref("https://x.test/?a=1&b=\"2\"");
                                 // Qt's reader gives a link this colour and an underline by
                                 // itself. The writer has to see both as part of the link, so
                                 // neither a span nor a u is expected.
                                 f.setForeground(QGuiApplication::palette().link());
                                 f.setFontUnderline(true);
                             }),
                             "링크");
         },
         "<p>a <a href=\"https://x.test/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">링크</a></p>"},
        {"escaping and blanks",
         [](QTextDocument& d) {
             // HTML drops a blank at the start of a paragraph and collapses runs, so the first
             // blank and the second of the two before y are written as no-break spaces. After
             // rereading, the document holds real no-break spaces there, which must give the same
             // text again. 0x2028 is Qt's line break within a paragraph and becomes a br.
             QTextCursor(&d).insertText(QStringLiteral(" <b>&\"x\"</b>  y") + QChar(0x2028) +
                                        QStringLiteral("z"));
         },
         "<p>&nbsp;&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt; &nbsp;y<br>z</p>"},
        {"alignment and empty paragraph",
         [](QTextDocument& d) {
             QTextCursor cursor(&d);
             cursor.insertText(QStringLiteral("가운데"));
             QTextBlockFormat centre;
             centre.setAlignment(Qt::AlignHCenter);
             cursor.setBlockFormat(centre);
             QTextBlockFormat right;
             right.setAlignment(Qt::AlignRight);
             cursor.insertBlock(right);
             cursor.insertText(QStringLiteral("right"));
             // Without the default format, the new block would take over the right alignment.
             // Being empty, it is written with a br inside, as an empty p has no height in HTML.
             cursor.insertBlock(QTextBlockFormat());
         },
         "<p style=\"text-align:center\">가운데</p><p style=\"text-align:right\">right</p>"
         "<p><br></p>"},
        {"nested lists",
         [](QTextDocument& d) {
             QTextCursor cursor(&d);
             QTextList* outer = cursor.createList(QTextListFormat::ListDisc);
             cursor.insertText(QStringLiteral("하나"));
             cursor.insertBlock();
             QTextListFormat inner;
             inner.setStyle(QTextListFormat::ListDecimal);
             // The indent is all that makes this list an inner one: Qt keeps both lists side by
             // side, the outer at its default indent of 1, with no link between them. The writer
             // has to work out that the ol belongs inside the li still open.
             inner.setIndent(2);
             cursor.createList(inner);
             cursor.insertText(QStringLiteral("1"));
             cursor.insertBlock();
             cursor.insertText(QStringLiteral("2"));
             cursor.insertBlock();
             // insertBlock() carried on the inner list, so the block is moved to the outer one by
             // hand. It must become the second item of the same ul and not open another.
             outer->add(cursor.block());
             cursor.insertText(QStringLiteral("둘"));
             // A default block format belongs to no list, which ends the list here.
             cursor.insertBlock(QTextBlockFormat());
             cursor.insertText(QStringLiteral("end"));
         },
         "<ul><li>하나<ol><li>1</li><li>2</li></ol></li><li>둘</li></ul><p>end</p>"},
        {"images, kept and dropped, with width",
         [](QTextDocument& d) {
             QTextCursor cursor(&d);
             QTextImageFormat kept;
             kept.setName(QStringLiteral("keep:1"));
             kept.setWidth(120);
             cursor.insertImage(kept);
             QTextImageFormat dropped;
             // The function in write() returns an empty string for this name. The img has to be
             // absent altogether, not written with an empty src.
             dropped.setName(QStringLiteral("file:///etc/passwd"));
             cursor.insertImage(dropped);
         },
         "<p><img src=\"data:image/png;base64,QUJD\" width=\"120\"></p>"},
        {"table and rule",
         [](QTextDocument& d) {
             QTextCursor cursor(&d);
             cursor.insertText(QStringLiteral("위"));
             QTextBlockFormat rule;
             // Qt keeps a horizontal rule as a property of an otherwise empty block. Having the
             // property is what counts, so a default length will do.
             rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength());
             cursor.insertBlock(rule);
             cursor.insertBlock(QTextBlockFormat());
             // Qt keeps a block behind every table. It is empty here and must not show up as a
             // trailing paragraph.
             QTextTable* table = cursor.insertTable(1, 2);
             table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));
             table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("b"));
         },
         "<p>위</p><hr><table><tr><td><p>a</p></td><td><p>b</p></td></tr></table>"},
    };
    return cases;
}

} // namespace

TEST(RichTextHtmlWriter, WritesEachFormatAndReadsBackTheSame) {
    for (const WriterCase& c : writerCases()) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        c.build(document);
        const QString html = write(document);
        EXPECT_EQ(html.toStdString(), c.html.toStdString());
        // Such properties appear in the styles of Qt's own HTML export and have no place in mail.
        EXPECT_FALSE(html.contains(QLatin1String("-qt-")));
        // Qt's reader must give back what was written.
        QTextDocument reread;
        reread.setHtml(html);
        EXPECT_EQ(write(reread).toStdString(), html.toStdString());
    }
}

TEST(RichTextHtmlWriter, HeadingsKeepTheirLevelWithoutTheirOwnBoldAndSize) {
    QTextDocument document;
    // Qt's reader turns a heading into bold, larger characters. The writer leaves these out for
    // levels 1 to 3, so the b inside the h3 cannot be told apart and goes too. Level 4 is written
    // as a paragraph, where the bold has to be stated.
    document.setHtml(QStringLiteral("<h1 align=\"center\">제목</h1><h2>둘</h2><h3>셋 <b>x</b></h3>"
                                    "<h4>넷</h4>"));
    EXPECT_EQ(write(document), QStringLiteral("<h1 style=\"text-align:center\">제목</h1><h2>둘</h2>"
                                              "<h3>셋 x</h3><p><strong>넷</strong></p>"));
}

TEST(RichTextHtmlWriter, AnEmptyDocumentIsTheEmptyText) {
    // A new document already has one empty block. Next to other text that would be written as a
    // paragraph with a br, but alone it counts as nothing.
    QTextDocument document;
    EXPECT_EQ(write(document), QString());
}
