#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringView>

namespace brindle {

// Keeps mail CSS that can only style. It reads CSS as a browser does (CSS Syntax
// tokens, so escapes, comments and tokens left open mean what they mean there), keeps
// the properties of an allow-list with values made of plain tokens and a few
// functions, loads addresses only in image properties (url() and image-set()) and
// only where an image may load from, turns fixed and sticky positions static, caps the
// stacking order, and keeps no at-rule but @media. What it keeps is written anew from
// the tokens, so that the browser reads exactly what was judged.
class MailCssFilter {
public:
    // Maps an address in url() to the one to judge (Content-IDs to data URLs).
    using UrlResolver = std::function<QString(const QString&)>;

    static constexpr int kMaxZIndex = 100;
    // CSS beyond these lengths is cut: the tokens of a sheet take tens of times its text.
    static constexpr qsizetype kMaxStyleSheetLength = 256 * 1024;
    static constexpr qsizetype kMaxDeclarationsLength = 64 * 1024;

    // The declarations of a style attribute that are kept, or none when none is.
    static std::optional<QString> filterDeclarations(QStringView css, const UrlResolver& resolve);
    // The rules of a style sheet that are kept, with the mail's ids and classes in
    // their selectors moved as MailHtmlNames moves them in the markup.
    static QString filterStyleSheet(QStringView css, const UrlResolver& resolve);
    // One declaration made of a presentational attribute's value (a body's bgcolor), or
    // none when the value is not one plain CSS value for that property.
    static std::optional<QString> filterDeclaration(QStringView property, QStringView value,
                                                    const UrlResolver& resolve);
};

} // namespace brindle
