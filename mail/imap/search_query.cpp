/*
 * Builds a tree of search criteria through static factories and writes it into a command. Leaves
 * hold a bare key, a key with text or a UID set; inner nodes hold two children. needsUtf8 and
 * appendTo both recurse through that tree, and appendTo does not write a charset itself, so the
 * caller has to ask needsUtf8 first: in SEARCH the charset comes before the criteria.
 */
#include "mail/imap/search_query.h"

#include "mail/imap/imap_command.h"

namespace mail::imap {

// Private, so the factories alone decide which fields go with which kind.
SearchQuery::SearchQuery(Kind kind, QByteArray key)
    : m_kind(kind)
    , m_key(std::move(key)) {}

SearchQuery SearchQuery::keyWithText(const QByteArray& key, const QString& words) {
    SearchQuery query(Kind::KeyWithText, key);
    query.m_text = words;
    return query;
}

SearchQuery SearchQuery::all() {
    return SearchQuery(Kind::Key, "ALL");
}

SearchQuery SearchQuery::unseen() {
    return SearchQuery(Kind::Key, "UNSEEN");
}

SearchQuery SearchQuery::flagged() {
    return SearchQuery(Kind::Key, "FLAGGED");
}

SearchQuery SearchQuery::text(const QString& words) {
    return keyWithText("TEXT", words);
}

SearchQuery SearchQuery::from(const QString& words) {
    return keyWithText("FROM", words);
}

SearchQuery SearchQuery::to(const QString& words) {
    return keyWithText("TO", words);
}

SearchQuery SearchQuery::subject(const QString& words) {
    return keyWithText("SUBJECT", words);
}

SearchQuery SearchQuery::body(const QString& words) {
    return keyWithText("BODY", words);
}

SearchQuery SearchQuery::uids(const SequenceSet& set) {
    SearchQuery query(Kind::Uids, "UID");
    query.m_set = set;
    return query;
}

// Exactly two children are stored, which lets appendTo index them without a check.
SearchQuery SearchQuery::either(SearchQuery a, SearchQuery b) {
    SearchQuery query(Kind::Or, "OR");
    query.m_children.push_back(std::move(a));
    query.m_children.push_back(std::move(b));
    return query;
}

SearchQuery SearchQuery::both(SearchQuery a, SearchQuery b) {
    SearchQuery query(Kind::And, "");
    query.m_children.push_back(std::move(a));
    query.m_children.push_back(std::move(b));
    return query;
}

// True as soon as one text in the tree has a character from 0x80 up; the answer holds for the
// whole command, since SEARCH takes one charset.
bool SearchQuery::needsUtf8() const {
    for (QChar c : m_text) {
        if (c.unicode() >= 0x80)
            return true;
    }
    for (const SearchQuery& child : m_children) {
        if (child.needsUtf8())
            return true;
    }
    return false;
}

void SearchQuery::appendTo(ImapCommand& command) const {
    switch (m_kind) {
    case Kind::Key:
        command.atom(m_key);
        break;
    case Kind::KeyWithText:
        // Encoded as UTF-8 whatever the text; for pure ASCII the bytes are the same.
        command.atom(m_key).string(m_text.toUtf8());
        break;
    case Kind::Uids:
        command.atom("UID").atom(m_set.toBytes());
        break;
    case Kind::Or:
        // OR is a prefix operator in IMAP: either(unseen(), flagged()) writes OR UNSEEN FLAGGED.
        command.atom("OR");
        m_children[0].appendTo(command);
        m_children[1].appendTo(command);
        break;
    case Kind::And:
        m_children[0].appendTo(command);
        m_children[1].appendTo(command);
        break;
    }
}

} // namespace mail::imap
