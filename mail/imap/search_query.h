#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "mail/imap/sequence_set.h"

namespace mail::imap {

class ImapCommand;

// A SEARCH criterion tree. Texts are the user's words: they are always sent as strings
// (quoted or literal), never spliced into the command line.
class SearchQuery {
public:
    static SearchQuery all();
    static SearchQuery text(const QString& words);
    static SearchQuery from(const QString& words);
    static SearchQuery to(const QString& words);
    static SearchQuery subject(const QString& words);
    static SearchQuery body(const QString& words);
    static SearchQuery unseen();
    static SearchQuery flagged();
    static SearchQuery uids(const SequenceSet& set);
    static SearchQuery either(SearchQuery a, SearchQuery b);
    static SearchQuery both(SearchQuery a, SearchQuery b);

    // Whether a text needs "CHARSET UTF-8".
    bool needsUtf8() const;
    void appendTo(ImapCommand& command) const;

private:
    enum class Kind : quint8 { Key, KeyWithText, Uids, Or, And };
    SearchQuery(Kind kind, QByteArray key);
    static SearchQuery keyWithText(const QByteArray& key, const QString& words);

    Kind m_kind;
    QByteArray m_key;
    QString m_text;
    SequenceSet m_set;
    std::vector<SearchQuery> m_children;
};

} // namespace mail::imap
