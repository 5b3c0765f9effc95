#include "message_view/html_nesting_limiter.h"

#include <vector>

#include <QSet>

namespace brindle {

namespace {

using Names = QSet<QByteArray>;

const Names& formattingNames() {
    static const Names names = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                "nobr", "s", "small", "strike", "strong", "tt",   "u"};
    return names;
}

const Names& markerNames() {
    static const Names names = {"applet", "marquee", "object", "td", "th", "caption", "template"};
    return names;
}

// The tree builder's "special" elements, where a stray end tag stops looking further.
const Names& specialNames() {
    static const Names names = {
        "address", "applet",     "area",     "article",    "aside",     "base",     "basefont",
        "bgsound", "blockquote", "body",     "br",         "button",    "caption",  "center",
        "col",     "colgroup",   "dd",       "details",    "dir",       "div",      "dl",
        "dt",      "embed",      "fieldset", "figcaption", "figure",    "footer",   "form",
        "frame",   "frameset",   "h1",       "h2",         "h3",        "h4",       "h5",
        "h6",      "head",       "header",   "hgroup",     "hr",        "html",     "iframe",
        "img",     "input",      "keygen",   "li",         "link",      "listing",  "main",
        "marquee", "menu",       "meta",     "nav",        "noembed",   "noframes", "noscript",
        "object",  "ol",         "p",        "param",      "plaintext", "pre",      "script",
        "section", "select",     "source",   "style",      "summary",   "table",    "tbody",
        "td",      "template",   "textarea", "tfoot",      "th",        "thead",    "title",
        "tr",      "track",      "ul",       "wbr",        "xmp"};
    return names;
}

const Names& voidNames() {
    static const Names names = {"area",    "base",   "basefont", "bgsound",  "br",   "col",
                                "embed",   "frame",  "hr",       "image",    "img",  "input",
                                "isindex", "keygen", "link",     "menuitem", "meta", "param",
                                "source",  "track",  "wbr"};
    return names;
}

const Names& closesParagraphNames() {
    static const Names names = {
        "address", "article",   "aside", "blockquote", "center",     "details", "dialog",
        "dir",     "div",       "dl",    "fieldset",   "figcaption", "figure",  "footer",
        "header",  "hgroup",    "main",  "menu",       "nav",        "ol",      "p",
        "section", "summary",   "ul",    "h1",         "h2",         "h3",      "h4",
        "h5",      "h6",        "pre",   "listing",    "form",       "li",      "dd",
        "dt",      "plaintext", "hr",    "xmp"};
    return names;
}

// Start tags before which the tree builder does not re-create formatting elements.
const Names& noReconstructNames() {
    static const Names names = [] {
        Names set = closesParagraphNames();
        for (const char* name :
             {"table",    "caption",  "colgroup", "col",     "tbody",    "thead", "tfoot",
              "tr",       "td",       "th",       "html",    "head",     "body",  "frameset",
              "frame",    "base",     "link",     "meta",    "title",    "style", "script",
              "template", "textarea", "iframe",   "noembed", "noframes", "param", "source",
              "track",    "basefont", "bgsound"})
            set.insert(name);
        return set;
    }();
    return names;
}

const Names& rawTextNames() {
    static const Names names = {"script", "style",   "title",    "textarea", "xmp",
                                "iframe", "noembed", "noframes", "plaintext"};
    return names;
}

const Names& defaultScopeStops() {
    static const Names names = {"applet", "caption", "html",   "table",   "td",
                                "th",     "marquee", "object", "template"};
    return names;
}

const Names& tableScopeStops() {
    static const Names names = {"html", "table", "template"};
    return names;
}

const Names& tablePartNames() {
    static const Names names = {"tbody", "thead",   "tfoot", "tr",      "td",
                                "th",    "caption", "col",   "colgroup"};
    return names;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHeading(const QByteArray& name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The open elements and the active formatting elements, as the tree builder keeps them.
class Model {
public:
    Model(HtmlNestingLimiter::Limits limits, QByteArray& out)
        : m_limits(limits)
        , m_out(out) {}

    void text() { reconstruct(); }

    // Whether the start tag may go on to the parser.
    bool start(const QByteArray& name) {
        if (name == "html" || name == "head" || name == "body" || name == "frameset")
            return true;
        const bool isVoid = voidNames().contains(name);
        // Dropped before anything changes: the parser never sees it.
        if (!isVoid && int(m_stack.size()) + 3 > m_limits.maxDepth)
            return false;
        if (tablePartNames().contains(name) && find("table") < 0)
            return true; // ignored outside a table
        if (name == "form" && find("form") >= 0)
            return true; // a nested form is ignored
        closeImplied(name);
        if (!noReconstructNames().contains(name))
            reconstruct();
        if (!isVoid)
            push(name);
        return true;
    }

    void end(const QByteArray& name) {
        if (name == "html" || name == "body" || name == "head")
            return;
        if (name == "br") {
            reconstruct();
            return;
        }
        if (name == "p") {
            popTo(findInScope(name, defaultScopeStops(), "button"));
        } else if (formattingNames().contains(name)) {
            adopt(name);
        } else if (name == "li") {
            popTo(findInScope(name, defaultScopeStops(), "ol", "ul"));
        } else if (tablePartNames().contains(name) || name == "table") {
            popTo(findInScope(name, tableScopeStops()));
        } else if (specialNames().contains(name)) {
            popTo(findInScope(name, defaultScopeStops()));
        } else {
            endOther(name);
        }
    }

private:
    struct Open {
        QByteArray name;
        quint32 serial = 0; // of its active entry, for formatting elements and markers
    };
    struct Active {
        QByteArray name;
        quint32 serial = 0;
        bool open = true;
        bool marker = false;
    };

    void push(const QByteArray& name) {
        Open entry{name, 0};
        if (formattingNames().contains(name) || markerNames().contains(name)) {
            entry.serial = m_nextSerial++;
            m_active.push_back({name, entry.serial, true, markerNames().contains(name)});
        }
        m_stack.push_back(entry);
    }

    void popTop() {
        const Open entry = m_stack.back();
        m_stack.pop_back();
        if (!entry.serial)
            return;
        for (size_t i = m_active.size(); i-- > 0;) {
            if (m_active[i].serial != entry.serial)
                continue;
            if (m_active[i].marker)
                m_active.erase(m_active.begin() + qsizetype(i), m_active.end());
            else
                m_active[i].open = false;
            return;
        }
    }

    // Pops the element at `index` and everything above it; -1 does nothing.
    void popTo(qsizetype index) {
        if (index < 0)
            return;
        while (qsizetype(m_stack.size()) > index)
            popTop();
    }

    qsizetype find(const char* name) const {
        for (size_t i = m_stack.size(); i-- > 0;) {
            if (m_stack[i].name == name)
                return qsizetype(i);
        }
        return -1;
    }

    qsizetype findInScope(const QByteArray& name, const Names& stops, const char* extra = nullptr,
                          const char* extra2 = nullptr) const {
        for (size_t i = m_stack.size(); i-- > 0;) {
            const QByteArray& own = m_stack[i].name;
            if (own == name)
                return qsizetype(i);
            if (stops.contains(own) || (extra && own == extra) || (extra2 && own == extra2))
                return -1;
        }
        return -1;
    }

    bool topIs(std::initializer_list<const char*> names) const {
        if (m_stack.empty())
            return false;
        for (const char* name : names) {
            if (m_stack.back().name == name)
                return true;
        }
        return false;
    }

    // Closes what a start tag closes by itself (an open paragraph, list item, cell).
    void closeImplied(const QByteArray& name) {
        if (name == "li" || name == "dd" || name == "dt") {
            for (size_t i = m_stack.size(); i-- > 0;) {
                const QByteArray& own = m_stack[i].name;
                if (own == name || (name != "li" && (own == "dd" || own == "dt"))) {
                    popTo(qsizetype(i));
                    break;
                }
                if (specialNames().contains(own) && own != "address" && own != "div" && own != "p")
                    break;
            }
        }
        if (closesParagraphNames().contains(name))
            popTo(findInScope("p", defaultScopeStops(), "button"));
        if (isHeading(name) && !m_stack.empty() && isHeading(m_stack.back().name))
            popTop();
        if (name == "a" && lastActive("a") >= 0)
            adopt("a");
        if (name == "nobr" && findInScope("nobr", defaultScopeStops()) >= 0)
            adopt("nobr");
        if (name == "button")
            popTo(findInScope("button", defaultScopeStops()));
        if ((name == "option" || name == "optgroup") && topIs({"option"}))
            popTop();
        if (name == "tr") {
            popTo(findInScope("tr", tableScopeStops()));
            if (topIs({"table"}))
                push("tbody");
        } else if (name == "td" || name == "th") {
            const qsizetype cell = findInScope("td", tableScopeStops());
            popTo(cell >= 0 ? cell : findInScope("th", tableScopeStops()));
            if (topIs({"table"}))
                push("tbody");
            if (!topIs({"tr"}))
                push("tr");
        } else if (name == "tbody" || name == "thead" || name == "tfoot" || name == "caption" ||
                   name == "colgroup") {
            const qsizetype table = find("table");
            if (table >= 0)
                popTo(table + 1);
        } else if (name == "table" && topIs({"table", "tbody", "thead", "tfoot", "tr"})) {
            popTo(find("table"));
        }
    }

    qsizetype lastActive(const QByteArray& name) const {
        for (size_t i = m_active.size(); i-- > 0;) {
            if (m_active[i].marker)
                return -1;
            if (m_active[i].name == name)
                return qsizetype(i);
        }
        return -1;
    }

    // The tree builder re-creates the formatting elements that were closed by other end
    // tags before the next content. Past the budget they are ended instead, which makes
    // the builder forget them.
    void reconstruct() {
        size_t first = m_active.size();
        while (first > 0 && !m_active[first - 1].marker && !m_active[first - 1].open)
            --first;
        const int count = int(m_active.size() - first);
        if (count == 0)
            return;
        if (m_clones + count > m_limits.maxClones ||
            int(m_stack.size()) + count > m_limits.maxDepth) {
            while (m_active.size() > first) {
                m_out += "</" + m_active.back().name + '>';
                m_active.pop_back();
            }
            return;
        }
        m_clones += count;
        for (size_t i = first; i < m_active.size(); ++i) {
            m_active[i].open = true;
            m_stack.push_back({m_active[i].name, m_active[i].serial});
        }
    }

    // The end tag of a formatting element (the adoption agency, kept on the side of
    // more open elements where it moves elements around).
    void adopt(const QByteArray& name) {
        const qsizetype active = lastActive(name);
        if (active < 0) {
            endOther(name);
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
            if (defaultScopeStops().contains(m_stack[i].name))
                return; // not in scope: ignored
            if (specialNames().contains(m_stack[i].name))
                furthestBlock = true;
        }
        if (open < 0) {
            m_active.erase(m_active.begin() + active);
            return;
        }
        if (furthestBlock)
            return;
        popTo(open);
        for (size_t i = m_active.size(); i-- > 0;) {
            if (m_active[i].serial == serial) {
                m_active.erase(m_active.begin() + qsizetype(i));
                break;
            }
        }
    }

    void endOther(const QByteArray& name) {
        for (size_t i = m_stack.size(); i-- > 0;) {
            if (m_stack[i].name == name) {
                popTo(qsizetype(i));
                return;
            }
            if (specialNames().contains(m_stack[i].name))
                return;
        }
    }

    HtmlNestingLimiter::Limits m_limits;
    QByteArray& m_out;
    std::vector<Open> m_stack;
    std::vector<Active> m_active;
    quint32 m_nextSerial = 1;
    int m_clones = 0;
};

struct Tag {
    QByteArray name;
    bool end = false;
    qsizetype next = 0; // just past the '>'
    bool complete = false;
    bool selfClosing = false;
};

// Reads a tag the way the HTML tokenizer does: quoted attribute values may hold '>'.
Tag readTag(const char* d, qsizetype n, qsizetype at) {
    Tag tag;
    qsizetype q = at + 1;
    if (q < n && d[q] == '/') {
        tag.end = true;
        ++q;
    }
    const qsizetype nameStart = q;
    while (q < n && !isSpace(d[q]) && d[q] != '/' && d[q] != '>')
        ++q;
    tag.name = QByteArray(d + nameStart, q - nameStart).toLower();
    while (q < n) {
        while (q < n && isSpace(d[q]))
            ++q;
        if (q >= n)
            break;
        if (d[q] == '>') {
            tag.next = q + 1;
            tag.complete = true;
            return tag;
        }
        if (d[q] == '/') {
            ++q;
            if (q < n && d[q] == '>') {
                tag.selfClosing = true;
                tag.next = q + 1;
                tag.complete = true;
                return tag;
            }
            continue;
        }
        ++q; // an attribute name's first character may be anything, '=' too
        while (q < n && !isSpace(d[q]) && d[q] != '/' && d[q] != '>' && d[q] != '=')
            ++q;
        while (q < n && isSpace(d[q]))
            ++q;
        if (q < n && d[q] == '=') {
            ++q;
            while (q < n && isSpace(d[q]))
                ++q;
            if (q < n && (d[q] == '"' || d[q] == '\'')) {
                const char quote = d[q];
                ++q;
                while (q < n && d[q] != quote)
                    ++q;
                if (q >= n)
                    break;
                ++q;
            } else {
                while (q < n && !isSpace(d[q]) && d[q] != '>')
                    ++q;
            }
        }
    }
    tag.next = n;
    return tag;
}

qsizetype findText(const char* d, qsizetype n, qsizetype from, QByteArrayView what) {
    const QByteArrayView all(d, n);
    return all.indexOf(what, from);
}

// Where the end tag of a raw-text element starts: "</name" and then a delimiter.
qsizetype findRawEnd(const char* d, qsizetype n, qsizetype from, const QByteArray& name) {
    for (qsizetype q = from; q + 1 < n; ++q) {
        if (d[q] != '<' || d[q + 1] != '/')
            continue;
        if (q + 2 + name.size() > n)
            return -1;
        if (QByteArray(d + q + 2, name.size()).toLower() != name)
            continue;
        const qsizetype after = q + 2 + name.size();
        if (after >= n || isSpace(d[after]) || d[after] == '/' || d[after] == '>')
            return q;
    }
    return -1;
}

// The end of a comment that starts at `at` ("<!--"), just past its "-->" or at the end.
qsizetype commentEnd(const char* d, qsizetype n, qsizetype at) {
    qsizetype q = at + 4;
    if (q < n && d[q] == '>')
        return q + 1;
    if (q + 1 < n && d[q] == '-' && d[q + 1] == '>')
        return q + 2;
    for (; q + 2 < n; ++q) {
        if (d[q] == '-' && d[q + 1] == '-') {
            if (d[q + 2] == '>')
                return q + 3;
            if (q + 3 < n && d[q + 2] == '!' && d[q + 3] == '>')
                return q + 4;
        }
    }
    return n;
}

qsizetype bogusCommentEnd(const char* d, qsizetype n, qsizetype from) {
    const qsizetype close = findText(d, n, from, ">");
    return close < 0 ? n : close + 1;
}

} // namespace

QByteArray HtmlNestingLimiter::limit(QByteArrayView html, Limits limits) {
    const char* d = html.data();
    const qsizetype n = html.size();
    QByteArray out;
    out.reserve(n);
    Model model(limits, out);
    const auto copy = [&](qsizetype from, qsizetype to) { out.append(d + from, to - from); };

    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = findText(d, n, i, "<");
        const qsizetype textEnd = lt < 0 ? n : lt;
        if (textEnd > i) {
            model.text();
            copy(i, textEnd);
        }
        if (lt < 0)
            break;
        i = lt;
        if (QByteArrayView(d + i, n - i).startsWith("<!--")) {
            const qsizetype end = commentEnd(d, n, i);
            copy(i, end);
            i = end;
            continue;
        }
        const char next = i + 1 < n ? d[i + 1] : '\0';
        const char afterSlash = i + 2 < n ? d[i + 2] : '\0';
        if (next == '!' || next == '?' || (next == '/' && !isAlpha(afterSlash) && afterSlash)) {
            const qsizetype end = bogusCommentEnd(d, n, i + 1);
            copy(i, end);
            i = end;
            continue;
        }
        if (!isAlpha(next) && !(next == '/' && isAlpha(afterSlash))) {
            model.text();
            copy(i, i + 1);
            ++i;
            continue;
        }
        const Tag tag = readTag(d, n, i);
        if (!tag.complete) {
            // The tokenizer drops a tag cut off by the end of the text.
            copy(i, n);
            break;
        }
        if (tag.end) {
            model.end(tag.name);
            copy(i, tag.next);
            i = tag.next;
            continue;
        }
        if (tag.name == "svg" || tag.name == "math") {
            if (tag.selfClosing) {
                i = tag.next;
                continue;
            }
            const qsizetype end = findRawEnd(d, n, tag.next, tag.name);
            i = end < 0 ? n : readTag(d, n, end).next;
            continue;
        }
        if (!model.start(tag.name)) {
            i = tag.next;
            continue;
        }
        copy(i, tag.next);
        i = tag.next;
        if (rawTextNames().contains(tag.name)) {
            if (tag.name == "plaintext") {
                copy(i, n);
                break;
            }
            const qsizetype end = findRawEnd(d, n, i, tag.name);
            copy(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
        }
    }
    return out;
}

} // namespace brindle
