/*
 * Fetches a message in two round trips: the first asks for flags, size and structure, the second
 * for the whole source or for the header and chosen sections. For a partial message,
 * collectSections lists what to request, and Assembler later walks the same structure tree, finds
 * each piece by its section name and writes the boundaries around it. The section names built on
 * both walks must therefore agree.
 */
#include "mail/imap/message_contents.h"

#include <QSet>

#include "mail/imap/imap_client.h"

namespace mail::imap {

namespace {

QByteArray mimeSection(const BodyStructure& part) {
    return part.section + ".MIME";
}

// Closes a fetched header with the empty line that ends it, where the copy lacks one.
void appendHeader(QByteArray& out, const QByteArray& header) {
    out += header;
    if (!header.endsWith("\r\n\r\n") && !header.endsWith("\n\n"))
        out += "\r\n";
}

// The parts fetched with a message too large to fetch whole: those that are text or
// images and not attachments (texts first), as many as fit the size limit together.
QSet<QByteArray> chosenLeaves(const BodyStructure& structure, quint64 sizeLimit) {
    QSet<QByteArray> chosen;
    quint64 total = 0;
    // Texts get a pass of their own first, so a large image early in the message cannot use up
    // their room.
    for (const bool texts : {true, false}) {
        for (const BodyStructure* leaf : structure.leaves()) {
            if (!MessageContents::isWanted(*leaf) || (leaf->type == "text") != texts)
                continue;
            // total never passes sizeLimit, so the subtraction cannot wrap. A leaf that does not
            // fit is skipped and later ones are still tried: with a limit of 100, texts of 60 and
            // 50 and an image of 30 give 60 + 30.
            if (leaf->size <= sizeLimit - total) {
                chosen.insert(leaf->section);
                total += leaf->size;
            }
        }
    }
    return chosen;
}

// Asks for the MIME header of each part below the root, chosen or not, so that an omitted part
// still shows what it was. A multipart 1 with 1.1 chosen and 1.2 not adds 1.MIME, 1.1.MIME, 1.1,
// 1.2.MIME.
void collectSections(const BodyStructure& part, bool isRoot, const QSet<QByteArray>& chosen,
                     QList<QByteArray>& into) {
    // A single-part message's part header is the message header itself.
    if (!isRoot)
        into.append(mimeSection(part));
    if (part.isMultipart()) {
        for (const BodyStructure& child : part.children)
            collectSections(child, false, chosen, into);
    } else if (chosen.contains(part.section)) {
        into.append(part.section);
    }
}

// Holds references to both arguments, so it must not outlive them.
class Assembler {
public:
    Assembler(const FetchedMessage& fetched, MessageContents& out)
        : m_fetched(fetched)
        , m_out(out) {}

    void body(const BodyStructure& part) {
        if (!part.isMultipart()) {
            // A lookup by iterator tells a section that came back empty from one that did not come
            // back; only the latter is listed as omitted.
            const auto content = m_fetched.sections.constFind(part.section);
            if (content != m_fetched.sections.cend())
                m_out.bytes += *content;
            else
                m_out.omitted.append({part.section, part.size});
            return;
        }
        // Has to match the boundary named in the fetched header, or a parser cannot split the
        // parts.
        const QByteArray boundary = part.parameters.value("boundary");
        for (const BodyStructure& child : part.children) {
            m_out.bytes += "--" + boundary + "\r\n";
            header(child);
            body(child);
            // In MIME this line break belongs to the delimiter that follows, not to the part's
            // content.
            m_out.bytes += "\r\n";
        }
        m_out.bytes += "--" + boundary + "--\r\n";
    }

    void header(const BodyStructure& part) {
        const QByteArray fetched = m_fetched.sections.value(mimeSection(part));
        if (!fetched.isEmpty()) {
            appendHeader(m_out.bytes, fetched);
            return;
        }
        // Without a fetched header, the type known from the structure stands in for it.
        m_out.bytes += "Content-Type: " + part.type + '/' + part.subtype + "\r\n\r\n";
    }

private:
    const FetchedMessage& m_fetched;
    MessageContents& m_out;
};

} // namespace

bool MessageContents::isWanted(const BodyStructure& leaf) {
    return !leaf.isAttachment() && (leaf.type == "text" || leaf.type == "image");
}

// client is used by reference across both awaits, so it must outlive the task.
QCoro::Task<MessageContents> MessageContents::fetch(ImapClient& client, quint32 uid,
                                                    quint64 sizeLimit,
                                                    std::chrono::milliseconds timeout) {
    const SequenceSet set = SequenceSet::single(uid);
    FetchRequest probe;
    probe.flags = true;
    probe.size = true;
    probe.bodyStructure = true;
    const QList<FetchedMessage> outline = co_await client.fetch(set, probe);
    if (outline.isEmpty() || !outline.front().bodyStructure)
        throw MailError(ErrorKind::Server, QStringLiteral("UID FETCH"),
                        QStringLiteral("the message is not on the server"));
    MessageContents contents;
    contents.flags = outline.front().flags;
    // Points into outline, which stays in the coroutine frame during the second fetch.
    const BodyStructure& structure = *outline.front().bodyStructure;

    FetchRequest request;
    request.sizeLimit = sizeLimit;
    // A reply without a size counts as 0 and is fetched whole.
    const bool whole = outline.front().size.value_or(0) <= sizeLimit;
    if (whole) {
        request.sections = {""};
    } else {
        request.sections = {"HEADER"};
        collectSections(structure, true, chosenLeaves(structure, sizeLimit), request.sections);
    }
    const QList<FetchedMessage> fetched =
        co_await client.fetch(set, request, ImapClient::Numbers::Uids, timeout);
    // The message may have been expunged between the two fetches.
    if (fetched.isEmpty())
        throw MailError(ErrorKind::Server, QStringLiteral("UID FETCH"),
                        QStringLiteral("the message is not on the server"));
    if (whole) {
        contents.bytes = fetched.front().sections.value("");
        co_return contents;
    }
    MessageContents assembled = assemble(structure, fetched.front());
    // The second request does not ask for flags, so they come from the first reply.
    assembled.flags = contents.flags;
    co_return assembled;
}

MessageContents MessageContents::assemble(const BodyStructure& structure,
                                          const FetchedMessage& sections) {
    MessageContents contents;
    contents.partial = true;
    appendHeader(contents.bytes, sections.sections.value("HEADER"));
    Assembler(sections, contents).body(structure);
    return contents;
}

} // namespace mail::imap
