/*
 * Classifies CSS property and function names by looking them up in fixed sets. Each public lookup
 * first passes the name through unprefixed(), which lowers its case and drops a vendor prefix, so
 * one entry covers all spellings of a name. The tables work as allowlists: a property found
 * nowhere is Kind::denied and an unlisted function gives false. The sets are built on first use
 * and only read afterwards.
 */
#include "message_view/css_property_table.h"

#include <initializer_list>

#include <QSet>

namespace brindle {

namespace {

// Entries are stored exactly as written. They have to be lower case and without a vendor prefix,
// or no lookup will ever match them.
QSet<QString> setOf(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

// clang-format off
// Properties that only lay out, colour or set type.
const QSet<QString>& plainProperties() {
    // A function-local static is built once, at the first call, and C++ makes that initialisation
    // thread-safe. Some entries exist mainly for prefixed spellings: `font-smoothing` is what
    // `-webkit-font-smoothing` becomes. `position` and `z-index` are missing because kindOf()
    // answers for them before it looks here.
    static const QSet<QString> names = setOf({
        "align-content", "align-items", "align-self", "aspect-ratio",
        "background-attachment", "background-clip", "background-color",
        "background-origin", "background-position", "background-position-x",
        "background-position-y", "background-repeat", "background-size", "border",
        "border-bottom", "border-bottom-color", "border-bottom-left-radius",
        "border-bottom-right-radius", "border-bottom-style", "border-bottom-width",
        "border-collapse", "border-color", "border-left", "border-left-color",
        "border-left-style", "border-left-width", "border-radius", "border-right",
        "border-right-color", "border-right-style", "border-right-width", "border-spacing",
        "border-style", "border-top", "border-top-color", "border-top-left-radius",
        "border-top-right-radius", "border-top-style", "border-top-width", "border-width",
        "border-image-outset", "border-image-repeat", "border-image-slice",
        "border-image-width", "bottom", "box-shadow", "box-sizing", "break-after",
        "break-before", "break-inside", "caption-side", "clear", "clip", "clip-path",
        "color", "color-scheme", "column-count", "column-gap", "column-rule",
        "column-rule-color", "column-rule-style", "column-rule-width", "column-span",
        "column-width", "columns", "content", "counter-increment", "counter-reset",
        "cursor", "direction", "display", "empty-cells", "filter", "flex", "flex-basis",
        "flex-direction", "flex-flow", "flex-grow", "flex-shrink", "flex-wrap", "float",
        "font", "font-family", "font-feature-settings", "font-kerning", "font-size",
        "font-size-adjust", "font-smoothing", "font-stretch", "font-style", "font-variant",
        "font-variant-caps", "font-variant-ligatures", "font-variant-numeric",
        "font-weight", "gap", "grid", "grid-area", "grid-auto-columns", "grid-auto-flow",
        "grid-auto-rows", "grid-column", "grid-column-end", "grid-column-gap",
        "grid-column-start", "grid-gap", "grid-row", "grid-row-end", "grid-row-gap",
        "grid-row-start", "grid-template", "grid-template-areas", "grid-template-columns",
        "grid-template-rows", "height", "hyphens", "inset", "justify-content",
        "justify-items", "justify-self", "left", "letter-spacing", "line-break",
        "line-height", "list-style-position", "list-style-type", "margin", "margin-bottom",
        "margin-left", "margin-right", "margin-top", "max-height", "max-width",
        "min-height", "min-width", "object-fit", "object-position", "opacity", "order",
        "outline", "outline-color", "outline-offset", "outline-style", "outline-width",
        "overflow", "overflow-wrap", "overflow-x", "overflow-y", "padding",
        "padding-bottom", "padding-left", "padding-right", "padding-top",
        "page-break-after", "page-break-before", "page-break-inside", "place-content",
        "place-items", "place-self", "quotes", "right", "row-gap",
        "supported-color-schemes", "tab-size", "table-layout", "text-align",
        "text-align-last", "text-decoration", "text-decoration-color",
        "text-decoration-line", "text-decoration-style", "text-decoration-thickness",
        "text-emphasis", "text-fill-color", "text-indent", "text-justify",
        "text-orientation", "text-overflow", "text-rendering", "text-shadow",
        "text-size-adjust", "text-transform", "text-underline-offset",
        "text-underline-position", "top", "transform", "transform-origin", "transition",
        "transition-delay", "transition-duration", "transition-property",
        "transition-timing-function", "unicode-bidi", "user-select", "vertical-align",
        "visibility", "white-space", "width", "word-break", "word-spacing", "word-wrap",
        "writing-mode", "zoom"});
    return names;
}

// Properties that show an image, the only ones where an address may stand.
const QSet<QString>& imageProperties() {
    // The shorthands belong here because they can carry an image: `background` and `border-image`
    // are in this set, while longhands without one, such as `background-color` and
    // `border-image-slice`, are in the plain set. No name is in both sets; if one were, this set
    // would win, since kindOf() asks it first.
    static const QSet<QString> names = setOf({
        "background", "background-image", "list-style", "list-style-image", "border-image",
        "border-image-source"});
    return names;
}

// Functions that compute a value; none loads anything or reads the document.
const QSet<QString>& valueFunctions() {
    // Names stand without the parenthesis and in lower case, so `translateX` is found as
    // `translatex`. `gradient`, `color-stop`, `from` and `to` cover the old
    // `-webkit-gradient(...)` syntax. `opacity` and `inset` are also property names, but here they
    // mean the filter function and the shape, and the two sets are never mixed. `url`, `attr` and
    // `var` are not listed, so isValueFunction() gives false for them.
    static const QSet<QString> names = setOf({
        "rgb", "rgba", "hsl", "hsla", "hwb", "lab", "lch", "oklab", "oklch", "calc", "min",
        "max", "clamp", "linear-gradient", "radial-gradient", "conic-gradient",
        "repeating-linear-gradient", "repeating-radial-gradient",
        "repeating-conic-gradient", "gradient", "color-stop", "from", "to", "translate",
        "translatex", "translatey", "translatez", "translate3d", "scale", "scalex",
        "scaley", "scalez", "scale3d", "rotate", "rotatex", "rotatey", "rotatez",
        "rotate3d", "skew", "skewx", "skewy", "matrix", "matrix3d", "perspective", "blur",
        "brightness", "contrast", "drop-shadow", "grayscale", "hue-rotate", "invert",
        "opacity", "saturate", "sepia", "cubic-bezier", "steps", "rect", "inset", "circle",
        "ellipse", "polygon", "counter", "counters", "minmax", "repeat", "fit-content"});
    return names;
}

// Functional pseudo-classes, named without colon or parenthesis. `any` is matched by
// `:-webkit-any()` and `:-moz-any()` once the prefix is gone.
const QSet<QString>& selectorFunctions() {
    static const QSet<QString> names = setOf({
        "not", "is", "where", "has", "matches", "any", "nth-child", "nth-last-child",
        "nth-of-type", "nth-last-of-type", "lang", "dir"});
    return names;
}
// clang-format on

} // namespace

// Takes off one prefix at most: `-WEBKIT-Box-Shadow` becomes `box-shadow`, but `-webkit--moz-x`
// becomes `-moz-x`. A name without a listed prefix is only lowered, so a custom property such as
// `--brand` keeps its dashes. Both the tables and the comparisons in kindOf() rely on the lower
// case.
QString CssPropertyTable::unprefixed(const QString& name) {
    const QString lower = name.toLower();
    for (const char* prefix : {"-webkit-", "-moz-", "-ms-", "-o-"}) {
        // The cut is the prefix's own length, for example 5 characters for `-moz-`.
        if (lower.startsWith(QLatin1String(prefix)))
            return lower.mid(qsizetype(qstrlen(prefix)));
    }
    return lower;
}

// The two single names come first, then the image set, then the plain set, and the first match
// decides. Because the prefix is gone by then, `-webkit-background-size` gets the same kind as
// `background-size`.
CssPropertyTable::Kind CssPropertyTable::kindOf(const QString& property) {
    const QString name = unprefixed(property);
    if (name == u"position")
        return Kind::position;
    if (name == u"z-index")
        return Kind::zIndex;
    if (imageProperties().contains(name))
        return Kind::image;
    // Outlook's own properties only lay out, and no browser reads them.
    if (plainProperties().contains(name) || name.startsWith(QLatin1String("mso-")))
        return Kind::plain;
    // The default for every name not matched above, which includes custom properties and misspelt
    // names. A new property stays denied until it is added to a set.
    return Kind::denied;
}

// Expects the bare name, without the parenthesis. `-webkit-linear-gradient` gives true through its
// unprefixed form, and so does `RGBA`.
bool CssPropertyTable::isValueFunction(const QString& name) {
    return valueFunctions().contains(unprefixed(name));
}

// Uses its own set, so a value function such as `calc` gives false here, and `not` gives false in
// isValueFunction().
bool CssPropertyTable::isSelectorFunction(const QString& name) {
    return selectorFunctions().contains(unprefixed(name));
}

} // namespace brindle
