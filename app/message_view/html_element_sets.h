#pragma once

#include <gumbo.h>

#include <QByteArrayView>
#include <QtGlobal>

namespace brindle {

// The element sets of the HTML parsing rules, in one table by the parser's own tag
// numbers: the pre-pass follows the tree builder with them, and the writer and the
// preview read the same sets. Tags the parser does not know belong to none.
class HtmlElementSets {
public:
    enum Set : quint32 {
        empty = 1u << 0,           // no content and no end tag
        formatting = 1u << 1,      // re-created by the tree builder after a misnested end
        marker = 1u << 2,          // bounds the re-creation of formatting elements
        special = 1u << 3,         // a stray end tag looks no further than these
        closesParagraph = 1u << 4, // the start tag ends an open paragraph
        noReconstruct = 1u << 5,   // formatting is not re-created before these start tags
        rawText = 1u << 6,         // the content is text up to the matching end tag
        scopeStop = 1u << 7,       // ends a search for an element "in scope"
        tableScopeStop = 1u << 8,  // ends a search "in table scope"
        tablePart = 1u << 9,       // ignored outside a table
        leavesForeign = 1u << 10,  // the start tag ends SVG or MathML content
        phrasing = 1u << 11,       // text runs through it without a break
    };

    static quint32 of(GumboTag tag);
    static bool is(GumboTag tag, quint32 sets) { return (of(tag) & sets) != 0; }
    // The parser's number for a tag name in any case; GUMBO_TAG_UNKNOWN for others.
    static GumboTag tagOf(QByteArrayView name);
};

} // namespace brindle
