#pragma once

#include <utility>
#include <vector>

#include <gumbo.h>

#include <QByteArray>
#include <QString>

namespace brindle {

class MailHtmlAttributes;
class MailHtmlSanitizer;

// Writes a parsed document back out through the allow-list: its style sheets and its
// body's content, the attributes of <html> and <body> on a wrapper of their own. SVG and
// MathML leave their text behind; media leave their fallback content. Walks the tree
// with its own stack, however deep it is.
class MailHtmlWriter {
public:
    explicit MailHtmlWriter(const MailHtmlSanitizer& sanitizer);

    QByteArray write(const GumboNode* document);

private:
    enum class Action { drop, unwrap, keep, rename, body };

    Action actionFor(const GumboNode* element, QByteArray& name) const;
    void writeStyleSheet(const GumboNode* element);
    // Classes stay only with a style sheet of the mail's own, which may come late.
    void dropClassesWithoutStyleSheet();
    void writeText(const GumboNode* node);
    // Writes the start tag; false when the element goes with its content.
    bool openElement(const GumboNode* element, const QByteArray& name,
                     const MailHtmlAttributes& attributes);
    bool writeSpacerRow(const GumboNode* row);

    const MailHtmlSanitizer& m_sanitizer;
    std::vector<std::pair<qsizetype, qsizetype>> m_classes;
    bool m_sheetKept = false;
    const GumboNode* m_html = nullptr;
    QByteArray m_out;
};

} // namespace brindle
