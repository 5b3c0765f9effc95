#pragma once

#include <vector>

#include <gumbo.h>

#include <QByteArray>
#include <QByteArrayView>

namespace brindle {

// Reads HTML markup the way the parser's tokenizer does, without building anything:
// where text ends, what kind of markup starts there, and a tag with its attributes.
class HtmlTagScanner {
public:
    enum class Markup {
        text,         // a '<' that starts nothing
        comment,      // "<!--"
        bogusComment, // "<!", "<?" or "</" without a name: a comment up to '>'
        cData,        // "<![CDATA[", markup only in foreign content
        tag,
    };

    struct Attribute {
        qsizetype begin = 0; // the name's first byte
        qsizetype end = 0;   // past the value
        QByteArrayView name;
        QByteArrayView value;
    };

    struct Tag {
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        QByteArray name; // lower case, for tags the parser does not know
        bool end = false;
        bool selfClosing = false;
        bool complete = false; // false when the text ends inside the tag
        qsizetype begin = 0;
        qsizetype nameEnd = 0;
        qsizetype next = 0; // just past the '>'
        std::vector<Attribute> attributes;

        bool is(GumboTag other) const { return tag == other; }
        bool sameName(const Tag& other) const;
        // The first attribute of that name (in lower case), or null.
        const Attribute* attribute(QByteArrayView lowerName) const;
    };

    explicit HtmlTagScanner(QByteArrayView html);

    qsizetype size() const { return m_size; }
    // The next '<' at or after `from`, or the end of the text.
    qsizetype nextMarkup(qsizetype from) const;
    // What the '<' at `at` starts; CDATA only where `foreign` says foreign content.
    Markup classify(qsizetype at, bool foreign) const;
    // Just past the end of the comment, bogus comment or CDATA section at `at`.
    qsizetype markupEnd(qsizetype at, Markup markup) const;
    // Reads the tag at `at` into `tag`, reusing its storage.
    void readTag(qsizetype at, Tag& tag) const;
    // Where the end tag of a raw-text element named like `tag` starts, or the end.
    qsizetype rawTextEnd(qsizetype from, const Tag& tag) const;

private:
    const char* m_data;
    qsizetype m_size;
};

} // namespace brindle
