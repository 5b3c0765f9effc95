#pragma once

#include <QByteArray>
#include <QList>

namespace mail::imap {

// What a FETCH asks for. Sections are fetched with BODY.PEEK, so reading a message
// never sets \Seen by itself: "" is the whole message, "HEADER", "1.2", "1.MIME".
struct FetchRequest {
    bool uid = true;
    bool flags = false;
    bool size = false;
    bool envelope = false;
    bool bodyStructure = false;
    bool internalDate = false;
    QList<QByteArray> sections;
    // The most the sections of one message may hold together: the reply for a message
    // may be that much larger than usual, and is refused beyond it.
    quint64 sizeLimit = 0;

    static FetchRequest summary() { return {.flags = true, .size = true, .envelope = true}; }
    static FetchRequest wholeMessage() { return {.flags = true, .sections = {""}}; }
    // "(UID FLAGS RFC822.SIZE ENVELOPE)"; sections are checked to be section text.
    QByteArray itemList() const;
};

} // namespace mail::imap
