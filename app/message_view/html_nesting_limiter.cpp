#include "message_view/html_nesting_limiter.h"

#include <algorithm>
#include <array>

#include "message_view/html_element_sets.h"
#include "message_view/html_open_elements.h"
#include "message_view/html_tag_scanner.h"

namespace brindle {

namespace {

using Markup = HtmlTagScanner::Markup;

class Pass {
public:
    Pass(QByteArrayView html, HtmlNestingLimiter::Limits limits)
        : m_html(html)
        , m_scanner(html)
        , m_limits(limits)
        , m_model({limits.maxDepth, limits.maxClones}, m_out)
        , m_attributesLeft(limits.maxAttributes) {
        m_out.reserve(html.size());
    }

    QByteArray run() {
        const qsizetype n = m_scanner.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype at = m_scanner.nextMarkup(i);
            text(i, at);
            if (at >= n)
                break;
            const Markup markup = m_scanner.classify(at, m_model.inForeignContent());
            if (markup == Markup::text) {
                text(at, at + 1);
                i = at + 1;
            } else if (markup == Markup::cData) {
                i = m_scanner.markupEnd(at, markup);
                cData(at, i);
            } else if (markup != Markup::tag) {
                // Comments go, and doctypes but a leading one, which sets the parser's
                // mode: the writer keeps none, gumbo leaks a doctype that it ignores,
                // and "<![" never reaches it outside foreign content.
                i = m_scanner.markupEnd(at, markup);
                if (!m_started && isDoctype(at)) {
                    copy(at, i);
                    m_started = true;
                }
            } else {
                m_scanner.readTag(at, m_tag);
                m_started = true;
                if (!m_tag.complete)
                    break; // the tokenizer drops a tag cut off by the end
                i = m_tag.end ? endTag() : startTag();
            }
        }
        return std::move(m_out);
    }

private:
    bool full() const { return m_model.elementsMade() + m_otherNodes >= m_limits.maxNodes; }

    void copy(qsizetype from, qsizetype to) { m_out.append(m_html.data() + from, to - from); }

    void beginText() {
        if (m_inText)
            return;
        m_model.text();
        ++m_otherNodes;
        m_inText = true;
    }

    bool isDoctype(qsizetype at) const {
        const QByteArrayView rest = m_html.sliced(at);
        return rest.first(std::min<qsizetype>(9, rest.size()))
                   .compare("<!doctype", Qt::CaseInsensitive) == 0;
    }

    void text(qsizetype from, qsizetype to) {
        if (to <= from)
            return;
        if (!m_started)
            m_started = !QByteArrayView(m_html.sliced(from, to - from)).trimmed().isEmpty();
        beginText();
        copy(from, to);
    }

    // A CDATA section is text in foreign content; passed on as the same text, escaped.
    // gumbo aborts on a section followed by text inside a table's MathML text element.
    void cData(qsizetype from, qsizetype to) {
        const qsizetype begin = std::min(from + 9, to);
        const qsizetype end = m_html.sliced(begin, to - begin).endsWith("]]>") ? to - 3 : to;
        if (end <= begin)
            return;
        beginText();
        for (const char c : m_html.sliced(begin, end - begin)) {
            if (c == '&')
                m_out += "&amp;";
            else if (c == '<')
                m_out += "&lt;";
            else
                m_out += c;
        }
    }

    qsizetype endTag() {
        if (full())
            return m_tag.next;
        m_model.end(m_tag);
        m_inText = false;
        if (m_tag.attributes.empty()) {
            copy(m_tag.begin, m_tag.next);
        } else {
            // The tokenizer reads an end tag's attributes too, only to drop them.
            copy(m_tag.begin, m_tag.nameEnd);
            m_out += '>';
        }
        return m_tag.next;
    }

    qsizetype startTag() {
        HtmlOpenElements::Rules rules = HtmlOpenElements::Rules::html;
        bool passed = false;
        if (full()) {
            rules = m_model.rulesFor(m_tag);
        } else {
            const HtmlOpenElements::Start start = m_model.start(m_tag);
            passed = start.passed;
            rules = start.rules;
        }
        if (passed) {
            writeStart();
            m_inText = false;
        }
        const qsizetype next = m_tag.next;
        if (rules != HtmlOpenElements::Rules::html ||
            !HtmlElementSets::is(m_tag.tag, HtmlElementSets::rawText))
            return next;
        if (m_tag.is(GUMBO_TAG_PLAINTEXT)) {
            if (!passed)
                return next;
            rawText(next, m_scanner.size());
            return m_scanner.size();
        }
        // The content of a dropped raw-text element goes with it, unless it never ends.
        // An end tag that is not there is looked for once: the rest never holds it.
        bool& unended = m_unended[size_t(m_tag.tag)];
        const qsizetype end = unended ? m_scanner.size() : m_scanner.rawTextEnd(next, m_tag);
        unended = end == m_scanner.size();
        if (passed)
            rawText(next, end);
        else if (unended)
            return next;
        return end;
    }

    // Should the parser read this as foreign content after all, no CDATA section starts
    // in it: gumbo aborts on some.
    void rawText(qsizetype from, qsizetype to) {
        if (to <= from)
            return;
        ++m_otherNodes;
        static constexpr QByteArrayView kCDataStart("<![CDATA[");
        QByteArrayView rest = m_html.sliced(from, to - from);
        for (qsizetype at = rest.indexOf(kCDataStart); at >= 0; at = rest.indexOf(kCDataStart)) {
            m_out.append(rest.first(at));
            m_out += "&lt;";
            rest = rest.sliced(at + 1);
        }
        m_out.append(rest);
    }

    // Only the first attributes of an element, and of the whole text, reach the parser,
    // which compares each new attribute with all the element's others.
    void writeStart() {
        const auto count = qsizetype(m_tag.attributes.size());
        const qsizetype allowed =
            std::min({count, m_limits.maxAttributesPerElement, m_attributesLeft});
        m_attributesLeft -= allowed;
        if (allowed == count) {
            copy(m_tag.begin, m_tag.next);
            return;
        }
        copy(m_tag.begin, m_tag.nameEnd);
        for (qsizetype i = 0; i < allowed; ++i) {
            m_out += ' ';
            copy(m_tag.attributes[size_t(i)].begin, m_tag.attributes[size_t(i)].end);
        }
        m_out += m_tag.selfClosing ? "/>" : ">";
    }

    QByteArrayView m_html;
    HtmlTagScanner m_scanner;
    HtmlNestingLimiter::Limits m_limits;
    QByteArray m_out;
    HtmlOpenElements m_model;
    HtmlTagScanner::Tag m_tag;
    std::array<bool, GUMBO_TAG_LAST + 1> m_unended{};
    qsizetype m_otherNodes = 0;
    qsizetype m_attributesLeft;
    bool m_inText = false;
    bool m_started = false; // past what may stand before a doctype
};

} // namespace

QByteArray HtmlNestingLimiter::limit(QByteArrayView html, Limits limits) {
    return Pass(html, limits).run();
}

} // namespace brindle
