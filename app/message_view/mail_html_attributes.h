#pragma once

#include <utility>
#include <vector>

#include <gumbo.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace brindle {

class MailHtmlSanitizer;

// The attributes that a kept element keeps, rewritten as they must be: links and
// images judged by the address policies, styles by the CSS filter, and the mail's own
// ids, names and classes moved where the view's cannot be reached (MailHtmlNames).
class MailHtmlAttributes {
public:
    // Where class attributes were written, so that they can go again when the mail has
    // no style sheet of its own to match them.
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

    MailHtmlAttributes(const MailHtmlSanitizer& sanitizer, Ranges& classes);

    // Writes the kept attributes of `element`, each as ` name="value"`.
    void write(QByteArray& out, const GumboNode* element) const;
    // The attributes of <html> and <body> that show (language, direction, colours,
    // background, style) as those of one wrapper; false when there are none.
    bool writeBodyWrapper(QByteArray& out, const GumboNode* html, const GumboNode* body) const;

    // Escapes text for an element's content or, with `attribute`, a quoted value.
    static void escape(QByteArray& out, QByteArrayView text, bool attribute);

private:
    enum class Rule {
        drop,
        plain,
        style,
        link,
        cite,
        imageSource,
        sourceSet,
        background,
        name,
        classList,
        nameList,
        fragment,
        target,
        rel,
    };

    Rule ruleFor(GumboTag tag, QByteArrayView name) const;
    void writeOne(QByteArray& out, const GumboAttribute& attribute, GumboTag tag) const;
    QString resolvedImage(const QString& address) const;
    QString sourceSet(const QString& candidates) const;

    const MailHtmlSanitizer& m_sanitizer;
    Ranges& m_classes;
};

} // namespace brindle
