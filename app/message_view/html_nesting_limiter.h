#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace brindle {

// Bounds the work that an HTML text can make a tree builder do, ahead of the parser.
// Hostile mail nests tags by the hundred thousand, or leaves formatting elements open
// so that the parser re-creates them for every later piece of text; either costs a
// parser like gumbo time and memory far beyond the text's size. This pass follows the
// tree builder's open elements closely enough to drop start tags that would nest deeper
// than the limit and to close formatting elements once their re-creations pass a
// budget. It also leaves out SVG and MathML, which the sanitiser drops anyway. What it
// passes on is still untrusted: it only bounds cost, the sanitiser decides what stays.
class HtmlNestingLimiter {
public:
    struct Limits {
        int maxDepth;
        int maxClones;
    };

    static QByteArray limit(QByteArrayView html, Limits limits);
};

} // namespace brindle
