#pragma once

#include <vector>

#include <QByteArray>

#include "message_view/html_tag_scanner.h"

namespace brindle {

// The tree builder's stack of open elements and list of active formatting elements,
// followed closely enough to know how deep the next element would nest, how many
// elements the parser makes, and whether a tag falls under the HTML rules or those of
// SVG and MathML content. Start tags that would nest past the depth limit are refused;
// formatting elements whose re-creations pass their budget are ended in `out`.
class HtmlOpenElements {
public:
    struct Limits {
        int maxDepth;
        int maxClones;
    };
    enum class Rules { html, foreign };
    struct Start {
        bool passed;
        Rules rules;
    };

    HtmlOpenElements(Limits limits, QByteArray& out);

    void text();
    Start start(const HtmlTagScanner::Tag& tag);
    void end(const HtmlTagScanner::Tag& tag);

    // Which rules a start tag would fall under now; raw text exists only under HTML's.
    Rules rulesFor(const HtmlTagScanner::Tag& tag) const;
    // The tokenizer reads CDATA sections only while the current node is SVG or MathML.
    bool inForeignContent() const;
    // Elements the parser has made so far, implied and re-created ones included.
    qsizetype elementsMade() const { return m_made; }

private:
    enum class Space : quint8 { html, svg, mathMl };
    struct Open {
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        QByteArray name; // for tags the parser does not know
        Space space = Space::html;
        bool integration = false; // an HTML integration point
        quint32 serial = 0;       // of its active entry, for formatting elements and markers
    };
    struct Active {
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        quint32 serial = 0;
        bool open = true;
        bool marker = false;
    };
    enum class Scope { plain, button, listItem, table };

    bool foreignRulesFor(const HtmlTagScanner::Tag* startTag) const;
    Start startForeign(const HtmlTagScanner::Tag& tag);
    Start startHtml(const HtmlTagScanner::Tag& tag);
    void endForeign(const HtmlTagScanner::Tag& tag);
    void endHtml(const HtmlTagScanner::Tag& tag);

    bool depthAllows(bool isVoid) const;
    void push(const HtmlTagScanner::Tag& tag, Space space);
    void pushImplied(GumboTag tag);
    void pushEntry(Open entry);
    void popTop();
    void popTo(qsizetype index);
    static bool matches(const Open& entry, const HtmlTagScanner::Tag& tag);
    static bool isSpecial(const Open& entry);
    static bool endsScope(const Open& entry, Scope scope);
    qsizetype find(GumboTag tag) const;
    qsizetype findInScope(GumboTag tag, Scope scope) const;
    bool topIs(std::initializer_list<GumboTag> tags) const;
    void closeImplied(const HtmlTagScanner::Tag& tag);
    qsizetype lastActive(GumboTag tag) const;
    void reconstruct();
    void adopt(GumboTag tag, const HtmlTagScanner::Tag& endTag);
    void endOther(const HtmlTagScanner::Tag& tag);

    Limits m_limits;
    QByteArray& m_out;
    std::vector<Open> m_stack;
    std::vector<Active> m_active;
    quint32 m_nextSerial = 1;
    int m_clones = 0;
    qsizetype m_made = 0;
};

} // namespace brindle
