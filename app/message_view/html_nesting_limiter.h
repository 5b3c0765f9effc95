#pragma once

#include <limits>

#include <QByteArray>
#include <QByteArrayView>

namespace brindle {

// Bounds the work that an HTML text can make a tree builder do, ahead of the parser.
// Hostile mail nests tags by the hundred thousand, leaves formatting elements open so
// that the parser re-creates them for every later piece of text, writes an element
// with a hundred thousand attributes, or megabytes of bare tags; each costs a parser
// like gumbo time or memory far beyond the text's size. This pass follows the tree
// builder's open elements, SVG and MathML included, closely enough to drop start tags
// that would nest deeper than the limit, to close formatting elements once their
// re-creations pass a budget, to keep only the first attributes of an element and of
// the text, and to pass only text once the parser would have made `maxNodes` nodes.
// What it passes on is still untrusted: it only bounds cost, the sanitiser decides
// what stays.
class HtmlNestingLimiter {
public:
    struct Limits {
        int maxDepth;
        int maxClones;
        qsizetype maxNodes = std::numeric_limits<qsizetype>::max();
        qsizetype maxAttributesPerElement = std::numeric_limits<qsizetype>::max();
        qsizetype maxAttributes = std::numeric_limits<qsizetype>::max();
    };

    static QByteArray limit(QByteArrayView html, Limits limits);
};

} // namespace brindle
