#pragma once

#include <functional>

#include <QString>

class QTextBlock;
class QTextDocument;
class QTextFrame;

namespace brindle {

// Writes a rich-text document as the small HTML that mail readers and Qt's own reader
// agree on: paragraphs and headings with their alignment, nested lists, the basic
// character formats, links, tables, rules and images. Qt's toHtml would write a page of
// -qt- properties and drop link targets and image widths.
class RichTextHtmlWriter {
public:
    // The src written for an image of the document, by the image's name; empty leaves
    // the image out.
    using ImageSource = std::function<QString(const QString& name)>;

    explicit RichTextHtmlWriter(ImageSource images);

    // An empty document gives the empty text.
    QString write(const QTextDocument& document) const;

    static QString escaped(const QString& text);

private:
    class Context;

    void writeFrame(const QTextFrame& frame, QString& out) const;
    void writeBlock(const QTextBlock& block, Context& context, QString& out) const;
    void writeInline(const QTextBlock& block, QString& out) const;

    ImageSource m_images;
};

} // namespace brindle
