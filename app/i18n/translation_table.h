#pragma once

#include <array>

#include <QHash>
#include <QString>
#include <QStringList>

namespace brindle {

// The Korean source texts with their translations in English, Chinese, Japanese,
// Vietnamese and Russian, read from the translation resources in table order.
class TranslationTable {
public:
    static constexpr int kLanguageCount = 5;
    using Row = std::array<QString, kLanguageCount>;

    // Reads :/translations/ko.json (the keys) and one object per language. A missing or
    // malformed resource is logged and its texts stay Korean.
    static TranslationTable load();

    const QStringList& keys() const { return m_keys; }
    const Row* find(const QString& key) const;

private:
    QStringList m_keys;
    QHash<QString, Row> m_rows;
};

} // namespace brindle
