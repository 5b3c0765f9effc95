/*
 * Splits HTML into text, comments, CDATA sections and tags by byte offset, keeping no reading
 * position of its own. The caller walks the text: nextMarkup() finds a '<', classify() says what
 * it starts, and markupEnd() or readTag() gives the offset to go on from. After a raw-text start
 * tag, rawTextEnd() finds where its content stops. Running off the end yields the text's size, not
 * an error.
 */
#include "message_view/html_tag_scanner.h"

#include "message_view/html_element_sets.h"

namespace brindle {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Folds `text` alone, so `lowerName` must already be in lower case; an upper-case letter in it
// never matches.
bool equalsLower(QByteArrayView text, QByteArrayView lowerName) {
    if (text.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerName[i])
            return false;
    }
    return true;
}

} // namespace

bool HtmlTagScanner::Tag::sameName(const Tag& other) const {
    return tag == other.tag && (tag != GUMBO_TAG_UNKNOWN || name == other.name);
}

const HtmlTagScanner::Attribute* HtmlTagScanner::Tag::attribute(QByteArrayView lowerName) const {
    for (const Attribute& own : attributes) {
        if (equalsLower(own.name, lowerName))
            return &own;
    }
    return nullptr;
}

// Keeps a pointer, not a copy: the text must outlive the scanner and the attribute views that
// readTag() hands out.
HtmlTagScanner::HtmlTagScanner(QByteArrayView html)
    : m_data(html.data())
    , m_size(html.size()) {}

qsizetype HtmlTagScanner::nextMarkup(qsizetype from) const {
    const qsizetype at = QByteArrayView(m_data, m_size).indexOf('<', from);
    return at < 0 ? m_size : at;
}

HtmlTagScanner::Markup HtmlTagScanner::classify(qsizetype at, bool foreign) const {
    const QByteArrayView rest(m_data + at, m_size - at);
    if (rest.startsWith("<!--"))
        return Markup::comment;
    // Outside foreign content the same text falls through to a bogus comment, which ends at the
    // first '>' and not at "]]>".
    if (foreign && rest.startsWith("<![CDATA["))
        return Markup::cData;
    // A missing byte reads as NUL, so "</" at the end of the text is text, while "</>" is a bogus
    // comment.
    const char next = rest.size() > 1 ? rest[1] : '\0';
    const char afterSlash = rest.size() > 2 ? rest[2] : '\0';
    if (next == '!' || next == '?' || (next == '/' && afterSlash && !isAlpha(afterSlash)))
        return Markup::bogusComment;
    if (isAlpha(next) || (next == '/' && isAlpha(afterSlash)))
        return Markup::tag;
    return Markup::text;
}

qsizetype HtmlTagScanner::markupEnd(qsizetype at, Markup markup) const {
    const QByteArrayView all(m_data, m_size);
    if (markup == Markup::cData) {
        const qsizetype end = all.indexOf("]]>", at + 9);
        return end < 0 ? m_size : end + 3;
    }
    if (markup != Markup::comment) {
        const qsizetype close = all.indexOf('>', at + 1);
        return close < 0 ? m_size : close + 1;
    }
    const char* d = m_data;
    // The two checks right after "<!--" let "<!-->" and "<!--->" end at once; the loop also
    // accepts "--!>" as an end.
    qsizetype q = at + 4;
    if (q < m_size && d[q] == '>')
        return q + 1;
    if (q + 1 < m_size && d[q] == '-' && d[q + 1] == '>')
        return q + 2;
    for (; q + 2 < m_size; ++q) {
        if (d[q] == '-' && d[q + 1] == '-') {
            if (d[q + 2] == '>')
                return q + 3;
            if (q + 3 < m_size && d[q + 2] == '!' && d[q + 3] == '>')
                return q + 4;
        }
    }
    return m_size;
}

// Quoted attribute values may hold '>'; an attribute name's first character may be
// anything, '=' too.
void HtmlTagScanner::readTag(qsizetype at, Tag& tag) const {
    const char* d = m_data;
    const qsizetype n = m_size;
    tag.attributes.clear();
    tag.name.clear();
    tag.selfClosing = false;
    tag.complete = false;
    tag.begin = at;
    qsizetype q = at + 1;
    tag.end = q < n && d[q] == '/';
    if (tag.end)
        ++q;
    const qsizetype nameStart = q;
    // Other bytes all go into the name: "<a<b>" is one tag named "a<b".
    while (q < n && !isSpace(d[q]) && d[q] != '/' && d[q] != '>')
        ++q;
    tag.nameEnd = q;
    const QByteArrayView name(d + nameStart, q - nameStart);
    tag.tag = HtmlElementSets::tagOf(name);
    if (tag.tag == GUMBO_TAG_UNKNOWN)
        tag.name = name.toByteArray().toLower();
    while (q < n) {
        while (q < n && isSpace(d[q]))
            ++q;
        if (q >= n)
            break;
        if (d[q] == '>') {
            tag.next = q + 1;
            tag.complete = true;
            return;
        }
        if (d[q] == '/') {
            // A slash means self-closing just before '>'; elsewhere it merely separates, so "<br/
            // >" is not marked self-closing.
            ++q;
            if (q < n && d[q] == '>') {
                tag.selfClosing = true;
                tag.next = q + 1;
                tag.complete = true;
                return;
            }
            continue;
        }
        Attribute attribute;
        attribute.begin = q;
        ++q;
        while (q < n && !isSpace(d[q]) && d[q] != '/' && d[q] != '>' && d[q] != '=')
            ++q;
        attribute.name = QByteArrayView(d + attribute.begin, q - attribute.begin);
        qsizetype afterName = q;
        while (q < n && isSpace(d[q]))
            ++q;
        if (q < n && d[q] == '=') {
            ++q;
            while (q < n && isSpace(d[q]))
                ++q;
            if (q < n && (d[q] == '"' || d[q] == '\'')) {
                const char quote = d[q];
                const qsizetype valueStart = ++q;
                while (q < n && d[q] != quote)
                    ++q;
                // An unclosed quote swallows the rest of the text: the attribute is dropped and
                // the tag stays incomplete.
                if (q >= n)
                    break;
                attribute.value = QByteArrayView(d + valueStart, q - valueStart);
                ++q;
            } else {
                const qsizetype valueStart = q;
                // An unquoted value may hold '/', so "<a href=x/>" has the value "x/" and is not
                // self-closing.
                while (q < n && !isSpace(d[q]) && d[q] != '>')
                    ++q;
                attribute.value = QByteArrayView(d + valueStart, q - valueStart);
            }
            afterName = q;
        }
        // Without a value the end lies right after the name, not after the whitespace skipped in
        // search of '='.
        attribute.end = afterName;
        tag.attributes.push_back(attribute);
    }
    tag.next = n;
}

qsizetype HtmlTagScanner::rawTextEnd(qsizetype from, const Tag& tag) const {
    const QByteArrayView name = tag.tag == GUMBO_TAG_UNKNOWN
                                    ? QByteArrayView(tag.name)
                                    : QByteArrayView(gumbo_normalized_tagname(tag.tag));
    const char* d = m_data;
    for (qsizetype q = from; q + 1 < m_size; ++q) {
        if (d[q] != '<' || d[q + 1] != '/')
            continue;
        // Later positions leave still less room, so no end tag can follow.
        if (q + 2 + name.size() > m_size)
            return m_size;
        if (!equalsLower(QByteArrayView(d + q + 2, name.size()), name))
            continue;
        // The name must stop here: "</styles>" does not close a style element.
        const qsizetype after = q + 2 + name.size();
        if (after >= m_size || isSpace(d[after]) || d[after] == '/' || d[after] == '>')
            return q;
    }
    return m_size;
}

} // namespace brindle
