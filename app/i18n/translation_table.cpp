/*
 * Builds the translation table from an array of Korean keys and one object per language. load
 * reads the keys first, then looks each one up in every column, filling gaps with Korean so that a
 * stored row is complete.
 */
#include "i18n/translation_table.h"

#include <QDebug>
#include <QFile>

#include "base/json.h"

namespace brindle {

namespace {

// The resource languages in column order.
constexpr std::array<const char*, TranslationTable::kLanguageCount> kLanguageCodes{"en", "zh", "ja",
                                                                                   "vi", "ru"};

// Gives a null value on failure, which the is_array and is_object checks in load turn away.
Json readResource(const QString& name) {
    QFile file(QStringLiteral(":/translations/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Translation table load failed: " << file.fileName()
                             << " cannot be read";
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // The last argument turns exceptions off, so malformed text gives a discarded value.
    Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_discarded()) {
        qWarning().noquote() << "Translation table load failed: " << file.fileName()
                             << " is not JSON";
        return nullptr;
    }
    return json;
}

} // namespace

TranslationTable TranslationTable::load() {
    TranslationTable table;
    const Json keys = readResource(QStringLiteral("ko"));
    // Without keys the table stays empty, and translateForLocale then returns the Korean text.
    if (!keys.is_array())
        return table;
    std::array<Json, kLanguageCount> columns;
    for (int column = 0; column < kLanguageCount; ++column)
        columns[column] = readResource(QString::fromLatin1(kLanguageCodes[column]));
    // Counts cells, not keys: with 200 keys, one unreadable language adds 200.
    int untranslated = 0;
    for (const Json& entry : keys) {
        if (!entry.is_string())
            continue;
        const std::string& key = entry.get_ref<const std::string&>();
        const QString korean = QString::fromStdString(key);
        // A repeated key keeps its first place, so the key list holds no duplicates.
        if (table.m_rows.contains(korean))
            continue;
        Row row;
        for (int column = 0; column < kLanguageCount; ++column) {
            const Json& columnJson = columns[column];
            const auto found = columnJson.is_object() ? columnJson.find(key) : columnJson.end();
            if (found != columnJson.end() && found->is_string()) {
                row[column] = QString::fromStdString(found->get<std::string>());
            } else {
                // Korean is better than a text that silently disappears.
                row[column] = korean;
                ++untranslated;
            }
        }
        table.m_keys.append(korean);
        table.m_rows.insert(korean, row);
    }
    if (untranslated > 0)
        qWarning().noquote() << "Translation table load failed: " << untranslated
                             << " cells missing";
    return table;
}

// The pointer leads into the table's own hash and holds only while the table lives unchanged.
const TranslationTable::Row* TranslationTable::find(const QString& key) const {
    const auto found = m_rows.constFind(key);
    return found == m_rows.constEnd() ? nullptr : &found.value();
}

} // namespace brindle
