/*
 * Turns the flat, depth-first part list of a message into body blocks and a list of other parts.
 * Builder::lay recurses over section prefixes, gives each child of a multipart its own
 * MessageLayout, then merges those by the multipart's type, so a parent can still demote what a
 * child would have shown. leaf decides for single parts, and an attached message gets a separate
 * layout through MessageLayout::of. The results are pointers into the message's own parts; nothing
 * is copied.
 */
#include "mail/mime/message_layout.h"

namespace mail::mime {

namespace {

// A part with no disposition, or with one other than "attachment", still counts as body text.
bool isBodyText(const MimePart& part) {
    return (part.mediaType == "text/plain" || part.mediaType == "text/html") &&
           !part.isAttachment();
}

// The renderings of an alternative's text that a reader does not show, and lists neither.
bool isTextRendering(const MimePart& part) {
    // The lookup is exact, which works because the reader stores mediaType in lower case.
    static const QSet<QByteArray> renderings = {"text/plain", "text/html", "text/enriched",
                                                "text/richtext", "text/watch-html"};
    return renderings.contains(part.mediaType) && part.fileName().isEmpty();
}

bool hasHtml(const MessageLayout& layout) {
    for (const MessageLayout::Block& block : layout.body) {
        if (block.html)
            return true;
    }
    return false;
}

void append(const MessageLayout& from, MessageLayout& into) {
    into.body += from.body;
    into.listed += from.listed;
}

class Builder {
public:
    Builder(const MimeMessage& message, const QSet<QByteArray>& absent)
        : m_parts(message.parts())
        , m_absent(absent) {}

    MessageLayout build() {
        MessageLayout layout;
        // A message refused for its size, or without a body, has no parts and gives an empty
        // layout.
        if (!m_parts.isEmpty())
            lay(0, layout);
        return layout;
    }

private:
    // Lays out the part at `index` and everything below it; returns the index after them.
    qsizetype lay(qsizetype index, MessageLayout& into) {
        const MimePart& part = m_parts[index];
        if (!part.isMultipart) {
            leaf(part, into);
            return index + 1;
        }
        // The trailing dot keeps siblings apart: the prefix "1." matches "1.2" but not "10". A top
        // multipart has an empty section, so its prefix is empty and everything after it is below
        // it.
        const QByteArray below = part.section.isEmpty() ? QByteArray() : part.section + '.';
        QList<const MimePart*> heads;
        QList<MessageLayout> children;
        qsizetype next = index + 1;
        while (next < m_parts.size() && m_parts[next].section.startsWith(below)) {
            heads.append(&m_parts[next]);
            children.append(MessageLayout());
            // lay returns the index after the whole subtree, so heads holds direct children only,
            // and heads[i] always pairs with children[i].
            next = lay(next, children.back());
        }
        if (part.mediaType == "multipart/alternative")
            alternative(heads, children, into);
        else if (part.mediaType == "multipart/related")
            related(part, heads, children, into);
        else
            for (const MessageLayout& child : children)
                append(child, into);
        return next;
    }

    void leaf(const MimePart& part, MessageLayout& into) {
        // Tested first, because a part without content must not reach the branches that show it.
        if (m_absent.contains(part.section)) {
            into.listed.append(&part);
        } else if (part.isUnsplitMultipart()) {
            into.body.append(MessageLayout::Block{&part, nullptr});
        } else if (isBodyText(part)) {
            into.body.append(part.mediaType == "text/html" ? MessageLayout::Block{nullptr, &part}
                                                           : MessageLayout::Block{&part, nullptr});
            if (!part.fileName().isEmpty())
                into.listed.append(&part);
        } else {
            into.listed.append(&part);
            // Only the inner list is taken, so the attached message's text does not run into this
            // body. The pointers stay valid because the part shares ownership of the attached
            // message.
            if (part.attached)
                into.listed += MessageLayout::of(*part.attached).listed;
        }
    }

    // The last rendering is the one the sender prefers (RFC 2046 5.1.4): the last HTML and
    // the last plain text are shown; other renderings of the text are dropped, and what
    // else the alternatives hold is listed.
    static void alternative(const QList<const MimePart*>& heads,
                            const QList<MessageLayout>& children, MessageLayout& into) {
        qsizetype html = -1;
        qsizetype plain = -1;
        for (qsizetype i = 0; i < children.size(); ++i) {
            // Later children overwrite earlier ones. A child that holds HTML anywhere counts as
            // HTML, even if it has plain text too.
            if (hasHtml(children[i]))
                html = i;
            else if (!children[i].body.isEmpty())
                plain = i;
        }
        // Two renderings become one block only when each child is a single block and the HTML one
        // has no plain text of its own to lose. For example, text/plain beside a multipart/related
        // of HTML and an image still pairs up, and the image is listed.
        if (html >= 0 && plain >= 0 && children[html].body.size() == 1 &&
            children[plain].body.size() == 1 && !children[html].body.front().plain)
            into.body.append(MessageLayout::Block{children[plain].body.front().plain,
                                                  children[html].body.front().html});
        else if (html >= 0)
            into.body += children[html].body;
        else if (plain >= 0)
            into.body += children[plain].body;
        const bool chosen = html >= 0 || plain >= 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            const bool shown = i == html || i == plain;
            for (const MimePart* listed : children[i].listed) {
                // Only an alternative that is itself a text rendering is dropped, and only when
                // another was chosen; parts nested inside an alternative are kept.
                if (shown || !chosen || !(listed == heads[i] && isTextRendering(*listed)))
                    into.listed.append(listed);
            }
        }
    }

    // The root (the part that "start" names, else the first) is shown; the rest are what it
    // refers to, listed.
    static void related(const MimePart& part, const QList<const MimePart*>& heads,
                        const QList<MessageLayout>& children, MessageLayout& into) {
        QString start = part.contentType.parameter("start").trimmed();
        // contentId() returns ids without brackets, so they must go here too for the comparison to
        // match.
        if (start.startsWith(u'<') && start.endsWith(u'>'))
            start = start.mid(1, start.size() - 2);
        qsizetype root = 0;
        // An empty start is skipped, since it would equal the id of a part that has no Content-ID.
        // Without a match, root stays at the first part.
        for (qsizetype i = 0; i < heads.size() && !start.isEmpty(); ++i) {
            if (heads[i]->contentId() == start)
                root = i;
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (i == root) {
                append(children[i], into);
                continue;
            }
            // Text that a child would have shown by itself is not body here, so its blocks are
            // taken apart and listed.
            for (const MessageLayout::Block& block : children[i].body) {
                for (const MimePart* text : {block.plain, block.html}) {
                    if (text)
                        into.listed.append(text);
                }
            }
            into.listed += children[i].listed;
        }
    }

    // Both are borrowed; the Builder lives only for the one expression in MessageLayout::of.
    const QList<MimePart>& m_parts;
    const QSet<QByteArray>& m_absent;
};

} // namespace

MessageLayout MessageLayout::of(const MimeMessage& message, const QSet<QByteArray>& absent) {
    return Builder(message, absent).build();
}

} // namespace mail::mime
