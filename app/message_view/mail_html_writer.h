#pragma once

#include <QByteArray>

struct GumboInternalNode;

namespace brindle {

class MailHtmlSanitizer;

// Writes a parsed document back out through the allow-list: the style sheets of its
// head, then its body's content. Walks the tree with its own stack, however deep it is.
class MailHtmlWriter {
public:
    explicit MailHtmlWriter(const MailHtmlSanitizer& sanitizer);

    QByteArray write(const GumboInternalNode* document);

private:
    enum class Action { Drop, Unwrap, Keep, Rename };

    Action actionFor(const GumboInternalNode* element, QByteArray& name) const;
    void writeText(const GumboInternalNode* node);
    // Writes the start tag; false when the element goes with its content.
    bool openElement(const GumboInternalNode* element, const QByteArray& name);
    void writeAttributes(const GumboInternalNode* element, const QByteArray& name);
    void writeStyleSheet(const GumboInternalNode* element);
    bool writeSpacerRow(const GumboInternalNode* row);

    const MailHtmlSanitizer& m_sanitizer;
    QByteArray m_out;
};

} // namespace brindle
