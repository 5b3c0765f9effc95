#pragma once

#include <QString>

namespace brindle {

// What mail CSS may use: properties by what their values may hold, and the functions of
// values and selectors. Names are read in lower case, vendor prefixes aside.
class CssPropertyTable {
public:
    enum class Kind {
        denied,
        plain,    // plain tokens and value functions
        image,    // plain, and addresses in url() and image-set()
        position, // one keyword; fixed and sticky are read as static
        zIndex,   // one integer within a cap, or a keyword
    };

    static Kind kindOf(const QString& property);
    static bool isValueFunction(const QString& name);
    static bool isSelectorFunction(const QString& name);
    // Lower case, without a vendor prefix: "-webkit-border-image" reads as "border-image".
    static QString unprefixed(const QString& name);
};

} // namespace brindle
