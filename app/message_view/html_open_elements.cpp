/*
 * Replays a document's tags and text against a model of the parser's state and reports, for a
 * start tag, whether it may pass and under which rules. The caller feeds start(), end() and text()
 * in document order, since an answer depends on what earlier calls left in m_stack and m_active. A
 * formatting element or marker sits in both lists, joined by a serial, so popping the stack also
 * updates the active list. When re-creating formatting elements would cost too much, end tags go
 * straight into the caller's output buffer.
 */
#include "message_view/html_open_elements.h"

#include "message_view/html_element_sets.h"

namespace brindle {

namespace {

using Tag = HtmlTagScanner::Tag;
using Sets = HtmlElementSets;

bool isHeading(GumboTag tag) {
    return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6;
}

bool isMathText(GumboTag tag) {
    return tag == GUMBO_TAG_MI || tag == GUMBO_TAG_MO || tag == GUMBO_TAG_MN ||
           tag == GUMBO_TAG_MS || tag == GUMBO_TAG_MTEXT;
}

bool isSvgIntegration(GumboTag tag) {
    return tag == GUMBO_TAG_FOREIGNOBJECT || tag == GUMBO_TAG_DESC || tag == GUMBO_TAG_TITLE;
}

bool hasHtmlEncoding(const Tag& tag) {
    const HtmlTagScanner::Attribute* encoding = tag.attribute("encoding");
    if (!encoding)
        return false;
    const QByteArray value = encoding->value.toByteArray().toLower();
    return value == "text/html" || value == "application/xhtml+xml";
}

// A start tag that ends foreign content and is handled again under the HTML rules.
bool leavesForeign(const Tag& tag) {
    if (Sets::is(tag.tag, Sets::leavesForeign))
        return true;
    return tag.is(GUMBO_TAG_FONT) &&
           (tag.attribute("color") || tag.attribute("face") || tag.attribute("size"));
}

} // namespace

HtmlOpenElements::HtmlOpenElements(Limits limits, QByteArray& out)
    : m_limits(limits)
    , m_out(out) {}

bool HtmlOpenElements::inForeignContent() const {
    // An integration point such as foreignObject is itself foreign, so this holds while it is the
    // current node, although foreignRulesFor() sends its content to the HTML rules.
    return !m_stack.empty() && m_stack.back().space != Space::html;
}

// Which rules take a start tag (or, without one, text) with the current node as it is.
bool HtmlOpenElements::foreignRulesFor(const Tag* startTag) const {
    if (!inForeignContent())
        return false;
    const Open& current = m_stack.back();
    if (current.integration)
        return false;
    if (current.space == Space::mathMl && isMathText(current.tag))
        return startTag && (startTag->is(GUMBO_TAG_MGLYPH) || startTag->is(GUMBO_TAG_MALIGNMARK));
    // An svg tag directly in annotation-xml goes to the HTML rules even without an HTML encoding,
    // so that startHtml() opens it as SVG instead of inheriting MathML from its parent.
    if (current.space == Space::mathMl && current.tag == GUMBO_TAG_ANNOTATION_XML && startTag &&
        startTag->is(GUMBO_TAG_SVG))
        return false;
    return true;
}

HtmlOpenElements::Rules HtmlOpenElements::rulesFor(const Tag& tag) const {
    if (!foreignRulesFor(&tag))
        return Rules::html;
    // A tag that leaves foreign content ends up under the HTML rules.
    return leavesForeign(tag) ? Rules::html : Rules::foreign;
}

void HtmlOpenElements::text() {
    if (!foreignRulesFor(nullptr))
        reconstruct();
}

HtmlOpenElements::Start HtmlOpenElements::start(const Tag& tag) {
    if (foreignRulesFor(&tag))
        return startForeign(tag);
    return startHtml(tag);
}

HtmlOpenElements::Start HtmlOpenElements::startForeign(const Tag& tag) {
    if (leavesForeign(tag)) {
        // The current node goes in any case, then more until text would follow the HTML rules
        // again. With div, svg, g open, a p tag pops g and svg and is then handled inside div.
        do {
            popTop();
        } while (inForeignContent() && foreignRulesFor(nullptr));
        return startHtml(tag);
    }
    if (!depthAllows(tag.selfClosing))
        return {false, Rules::foreign};
    ++m_made;
    if (!tag.selfClosing)
        push(tag, m_stack.back().space);
    return {true, Rules::foreign};
}

HtmlOpenElements::Start HtmlOpenElements::startHtml(const Tag& tag) {
    const GumboTag name = tag.tag;
    if (name == GUMBO_TAG_HTML || name == GUMBO_TAG_HEAD || name == GUMBO_TAG_BODY ||
        name == GUMBO_TAG_FRAMESET)
        return {true, Rules::html};
    if (name == GUMBO_TAG_SVG || name == GUMBO_TAG_MATH) {
        if (!depthAllows(tag.selfClosing))
            return {false, Rules::html};
        reconstruct();
        ++m_made;
        if (!tag.selfClosing)
            push(tag, name == GUMBO_TAG_SVG ? Space::svg : Space::mathMl);
        return {true, Rules::html};
    }
    // The name decides, not a trailing slash: a div written as self-closing is still pushed,
    // because an HTML parser leaves it open.
    const bool isVoid = Sets::is(name, Sets::empty);
    if (!depthAllows(isVoid))
        return {false, Rules::html};
    if (Sets::is(name, Sets::tablePart) && find(GUMBO_TAG_TABLE) < 0)
        return {true, Rules::html}; // ignored outside a table
    if (name == GUMBO_TAG_FORM && find(GUMBO_TAG_FORM) >= 0)
        return {true, Rules::html}; // a nested form is ignored
    // The order matters. Closing a paragraph can pop formatting elements, which stay in m_active
    // as not open; reconstruct() then puts them back beneath the new element. With p, b open, a
    // second p tag pops both, and b returns at the latest with the next text.
    closeImplied(tag);
    if (!Sets::is(name, Sets::noReconstruct))
        reconstruct();
    ++m_made;
    if (!isVoid)
        push(tag, Space::html);
    return {true, Rules::html};
}

void HtmlOpenElements::end(const Tag& tag) {
    // Integration points count as foreign here, unlike for start tags: the end tag of
    // foreignObject must reach endForeign(), since the HTML searches skip entries outside the HTML
    // space.
    if (inForeignContent())
        endForeign(tag);
    else
        endHtml(tag);
}

// An end tag closes the foreign element of its name, unless an HTML element comes first;
// then the HTML rules take it.
void HtmlOpenElements::endForeign(const Tag& tag) {
    for (size_t i = m_stack.size(); i-- > 0;) {
        if (m_stack[i].space == Space::html)
            break;
        if (matches(m_stack[i], tag)) {
            popTo(qsizetype(i));
            return;
        }
    }
    endHtml(tag);
}

void HtmlOpenElements::endHtml(const Tag& tag) {
    const GumboTag name = tag.tag;
    if (name == GUMBO_TAG_HTML || name == GUMBO_TAG_BODY || name == GUMBO_TAG_HEAD)
        return;
    if (name == GUMBO_TAG_BR) {
        reconstruct(); // taken as <br>
        ++m_made;
        return;
    }
    if (name == GUMBO_TAG_P) {
        // Without an open p the count rises by one but the stack stays as it is: the empty
        // paragraph opens and closes at once, and popTo(-1) does nothing.
        const qsizetype open = findInScope(GUMBO_TAG_P, Scope::button);
        if (open < 0)
            ++m_made; // the parser makes an empty paragraph
        popTo(open);
    } else if (Sets::is(name, Sets::formatting)) {
        adopt(name, tag);
    } else if (name == GUMBO_TAG_LI) {
        popTo(findInScope(name, Scope::listItem));
    } else if (Sets::is(name, Sets::tablePart) || name == GUMBO_TAG_TABLE) {
        popTo(findInScope(name, Scope::table));
    } else if (Sets::is(name, Sets::special)) {
        popTo(findInScope(name, Scope::plain));
    } else {
        endOther(tag);
    }
}

bool HtmlOpenElements::depthAllows(bool isVoid) const {
    // startHtml() passes html and body without pushing them, so the stack's size alone understates
    // the depth, and 3 is added. With maxDepth 100, a tag is allowed at 97 entries and refused at
    // 98. Void elements hold nothing and are not limited.
    return isVoid || int(m_stack.size()) + 3 <= m_limits.maxDepth;
}

void HtmlOpenElements::push(const Tag& tag, Space space) {
    Open entry;
    entry.tag = tag.tag;
    entry.name = tag.name;
    entry.space = space;
    if (space == Space::svg)
        entry.integration = isSvgIntegration(tag.tag);
    else if (space == Space::mathMl)
        entry.integration = tag.is(GUMBO_TAG_ANNOTATION_XML) && hasHtmlEncoding(tag);
    pushEntry(std::move(entry));
}

// Opens an HTML element of the parser's own making (a table body, a row).
void HtmlOpenElements::pushImplied(GumboTag tag) {
    Open entry;
    entry.tag = tag;
    pushEntry(std::move(entry));
    ++m_made;
}

void HtmlOpenElements::pushEntry(Open entry) {
    // The serial ties the stack entry to its m_active entry. Numbering starts at 1, which leaves 0
    // to mean "no active entry"; foreign elements keep 0 whatever their name.
    if (entry.space == Space::html && Sets::is(entry.tag, Sets::formatting | Sets::marker)) {
        entry.serial = m_nextSerial++;
        m_active.push_back({entry.tag, entry.serial, true, Sets::is(entry.tag, Sets::marker)});
    }
    m_stack.push_back(std::move(entry));
}

void HtmlOpenElements::popTop() {
    const quint32 serial = m_stack.back().serial;
    m_stack.pop_back();
    if (!serial)
        return;
    for (size_t i = m_active.size(); i-- > 0;) {
        if (m_active[i].serial != serial)
            continue;
        // A popped marker takes the entries after it along, so formatting begun inside a table
        // cell does not leak out of it. Other entries just turn not open, which lets reconstruct()
        // bring them back.
        if (m_active[i].marker)
            m_active.erase(m_active.begin() + qsizetype(i), m_active.end());
        else
            m_active[i].open = false;
        return;
    }
}

// Pops the element at `index` and everything above it; -1 does nothing.
void HtmlOpenElements::popTo(qsizetype index) {
    if (index < 0)
        return;
    // This goes through popTop() one by one, because cutting the vector would leave m_active
    // entries marked open for elements that are gone.
    while (qsizetype(m_stack.size()) > index)
        popTop();
}

bool HtmlOpenElements::matches(const Open& entry, const Tag& tag) {
    return entry.tag == tag.tag && (tag.tag != GUMBO_TAG_UNKNOWN || entry.name == tag.name);
}

bool HtmlOpenElements::isSpecial(const Open& entry) {
    switch (entry.space) {
    case Space::html:
        return Sets::is(entry.tag, Sets::special);
    case Space::svg:
        return isSvgIntegration(entry.tag);
    case Space::mathMl:
        return isMathText(entry.tag) || entry.tag == GUMBO_TAG_ANNOTATION_XML;
    }
    return false;
}

bool HtmlOpenElements::endsScope(const Open& entry, Scope scope) {
    // Foreign integration points stop a search except in table scope: a p end tag inside
    // foreignObject does not close a p around the svg, while a cell end tag does reach the cell
    // around it.
    if (entry.space != Space::html)
        return scope != Scope::table && isSpecial(entry);
    switch (scope) {
    case Scope::table:
        return Sets::is(entry.tag, Sets::tableScopeStop);
    case Scope::button:
        return entry.tag == GUMBO_TAG_BUTTON || Sets::is(entry.tag, Sets::scopeStop);
    case Scope::listItem:
        return entry.tag == GUMBO_TAG_OL || entry.tag == GUMBO_TAG_UL ||
               Sets::is(entry.tag, Sets::scopeStop);
    case Scope::plain:
        return Sets::is(entry.tag, Sets::scopeStop);
    }
    return false;
}

qsizetype HtmlOpenElements::find(GumboTag tag) const {
    for (size_t i = m_stack.size(); i-- > 0;) {
        if (m_stack[i].space == Space::html && m_stack[i].tag == tag)
            return qsizetype(i);
    }
    return -1;
}

qsizetype HtmlOpenElements::findInScope(GumboTag tag, Scope scope) const {
    for (size_t i = m_stack.size(); i-- > 0;) {
        const Open& entry = m_stack[i];
        // The name is tested before the stop, so an element that itself ends a scope, as table
        // does, can still be found.
        if (entry.space == Space::html && entry.tag == tag)
            return qsizetype(i);
        if (endsScope(entry, scope))
            return -1;
    }
    return -1;
}

bool HtmlOpenElements::topIs(std::initializer_list<GumboTag> tags) const {
    if (m_stack.empty() || m_stack.back().space != Space::html)
        return false;
    for (GumboTag tag : tags) {
        if (m_stack.back().tag == tag)
            return true;
    }
    return false;
}

// Closes what a start tag closes by itself (an open paragraph, list item, cell).
void HtmlOpenElements::closeImplied(const Tag& tag) {
    const GumboTag name = tag.tag;
    if (name == GUMBO_TAG_LI || name == GUMBO_TAG_DD || name == GUMBO_TAG_DT) {
        // A dd also ends a dt, and the reverse. The walk passes address, div and p but stops at
        // other special elements: with ul, li, div open, a new li pops li and div; with ul, li, ul
        // open, it stops at the inner ul.
        for (size_t i = m_stack.size(); i-- > 0;) {
            const Open& own = m_stack[i];
            const bool html = own.space == Space::html;
            if (html && (own.tag == name || (name != GUMBO_TAG_LI && (own.tag == GUMBO_TAG_DD ||
                                                                      own.tag == GUMBO_TAG_DT)))) {
                // `own` refers into the vector being shortened, so the loop must end right after
                // this.
                popTo(qsizetype(i));
                break;
            }
            if (isSpecial(own) && !(html && (own.tag == GUMBO_TAG_ADDRESS ||
                                             own.tag == GUMBO_TAG_DIV || own.tag == GUMBO_TAG_P)))
                break;
        }
    }
    if (Sets::is(name, Sets::closesParagraph))
        popTo(findInScope(GUMBO_TAG_P, Scope::button));
    if (isHeading(name) &&
        topIs({GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6}))
        popTop();
    if (name == GUMBO_TAG_A && lastActive(GUMBO_TAG_A) >= 0)
        adopt(GUMBO_TAG_A, tag);
    if (name == GUMBO_TAG_NOBR && findInScope(GUMBO_TAG_NOBR, Scope::plain) >= 0)
        adopt(GUMBO_TAG_NOBR, tag);
    if (name == GUMBO_TAG_BUTTON)
        popTo(findInScope(GUMBO_TAG_BUTTON, Scope::plain));
    if ((name == GUMBO_TAG_OPTION || name == GUMBO_TAG_OPTGROUP) && topIs({GUMBO_TAG_OPTION}))
        popTop();
    if (name == GUMBO_TAG_TR) {
        popTo(findInScope(GUMBO_TAG_TR, Scope::table));
        if (topIs({GUMBO_TAG_TABLE}))
            pushImplied(GUMBO_TAG_TBODY);
    } else if (name == GUMBO_TAG_TD || name == GUMBO_TAG_TH) {
        const qsizetype cell = findInScope(GUMBO_TAG_TD, Scope::table);
        popTo(cell >= 0 ? cell : findInScope(GUMBO_TAG_TH, Scope::table));
        // A cell gets the body and row that the parser would add around it. A table tag followed
        // by a td tag therefore counts four elements: table, tbody, tr and td.
        if (topIs({GUMBO_TAG_TABLE}))
            pushImplied(GUMBO_TAG_TBODY);
        if (!topIs({GUMBO_TAG_TR}))
            pushImplied(GUMBO_TAG_TR);
    } else if (name == GUMBO_TAG_TBODY || name == GUMBO_TAG_THEAD || name == GUMBO_TAG_TFOOT ||
               name == GUMBO_TAG_CAPTION || name == GUMBO_TAG_COLGROUP) {
        const qsizetype table = find(GUMBO_TAG_TABLE);
        if (table >= 0)
            popTo(table + 1);
    } else if (name == GUMBO_TAG_TABLE && topIs({GUMBO_TAG_TABLE, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD,
                                                 GUMBO_TAG_TFOOT, GUMBO_TAG_TR})) {
        // A table straight inside another table's structure ends the outer one; directly in a cell
        // the top is td or th, so it nests.
        popTo(find(GUMBO_TAG_TABLE));
    }
}

qsizetype HtmlOpenElements::lastActive(GumboTag tag) const {
    for (size_t i = m_active.size(); i-- > 0;) {
        if (m_active[i].marker)
            return -1;
        if (m_active[i].tag == tag)
            return qsizetype(i);
    }
    return -1;
}

// The tree builder re-creates the formatting elements that were closed by other end
// tags before the next content. Past the budget they are ended instead, which makes
// the builder forget them.
void HtmlOpenElements::reconstruct() {
    size_t first = m_active.size();
    while (first > 0 && !m_active[first - 1].marker && !m_active[first - 1].open)
        --first;
    const int count = int(m_active.size() - first);
    if (count == 0)
        return;
    // m_clones never goes down, so the budget covers the whole document. With maxClones 10 and 9
    // used, a run of two is ended and the count stays 9; a later single one still fits the budget.
    if (m_clones + count > m_limits.maxClones || int(m_stack.size()) + count > m_limits.maxDepth) {
        // Entries leave m_active in step with the end tags written, innermost first, so that this
        // model and the parser forget the same elements. The tags land in m_out ahead of whatever
        // the caller appends after this call.
        while (m_active.size() > first) {
            m_out += "</";
            m_out += gumbo_normalized_tagname(m_active.back().tag);
            m_out += '>';
            m_active.pop_back();
        }
        return;
    }
    m_clones += count;
    m_made += count;
    // These are pushed directly and not through pushEntry(), which would add a second active entry
    // under a new serial.
    for (size_t i = first; i < m_active.size(); ++i) {
        m_active[i].open = true;
        Open entry;
        entry.tag = m_active[i].tag;
        entry.serial = m_active[i].serial;
        m_stack.push_back(std::move(entry));
    }
}

// The end tag of a formatting element (the adoption agency, kept on the side of
// more open elements where it moves elements around).
void HtmlOpenElements::adopt(GumboTag tag, const Tag& endTag) {
    const qsizetype active = lastActive(tag);
    if (active < 0) {
        endOther(endTag);
        return;
    }
    const quint32 serial = m_active[size_t(active)].serial;
    if (!m_active[size_t(active)].open) {
        m_active.erase(m_active.begin() + active);
        return;
    }
    qsizetype open = -1;
    bool furthestBlock = false;
    for (size_t i = m_stack.size(); i-- > 0;) {
        if (m_stack[i].serial == serial) {
            open = qsizetype(i);
            break;
        }
        if (endsScope(m_stack[i], Scope::plain))
            return; // not in scope: ignored
        if (isSpecial(m_stack[i]))
            furthestBlock = true;
    }
    if (open < 0) {
        m_active.erase(m_active.begin() + active);
        return;
    }
    // With b, div open, a b end tag meets the special div first and leaves both lists unchanged.
    if (furthestBlock)
        return;
    popTo(open);
    // popTo() has just marked the entry as not open; left in the list, it would be re-created
    // before later content.
    for (size_t i = m_active.size(); i-- > 0;) {
        if (m_active[i].serial == serial) {
            m_active.erase(m_active.begin() + qsizetype(i));
            break;
        }
    }
}

void HtmlOpenElements::endOther(const Tag& tag) {
    for (size_t i = m_stack.size(); i-- > 0;) {
        const Open& entry = m_stack[i];
        // An element closes across ordinary ones but not across a special one: with span, div
        // open, a span end tag does nothing.
        if (entry.space == Space::html && matches(entry, tag)) {
            popTo(qsizetype(i));
            return;
        }
        if (isSpecial(entry))
            return;
    }
}

} // namespace brindle
