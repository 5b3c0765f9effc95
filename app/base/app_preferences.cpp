/*
 * Keeps small per-user settings in one QSettings object and reads them back tolerantly. The type
 * that comes back depends on the platform's storage, so the readers go through text or check the
 * type before converting. Writes go straight to QSettings, which saves them later by itself, or at
 * once on sync().
 */
#include "base/app_preferences.h"

#include <QSettings>

namespace brindle {

AppPreferences::AppPreferences()
    // Named here rather than by the application object, which tests do not set up.
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Brindle"),
                                             QStringLiteral("Brindle"))) {}

// Defined here, where QSettings is a complete type, because the unique_ptr needs that to delete
// it.
AppPreferences::~AppPreferences() = default;

bool AppPreferences::readBool(const QString& key, bool fallback) const {
    const QVariant value = m_settings->value(key);
    // The INI format keeps every value as text.
    const QString text = value.toString();
    // A value held as a real bool also converts to "true" or "false", so it reads the same before
    // and after a trip through the file. Other spellings, such as "1", give the fallback.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

QString AppPreferences::readText(const QString& key, const QString& fallback) const {
    const QVariant value = m_settings->value(key);
    // An unquoted comma in an INI value makes QSettings return a list, and toString() would turn a
    // list of several items into an empty text.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return fallback;
    return value.toString();
}

int AppPreferences::readInt(const QString& key, int fallback) const {
    bool ok = false;
    // The whole text must be a decimal number in int's range: "12" gives 12, while "12px", "1.5"
    // or an absent key gives the fallback.
    const int number = m_settings->value(key).toString().toInt(&ok);
    return ok ? number : fallback;
}

QStringList AppPreferences::readTextList(const QString& key, const QStringList& fallback) const {
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return fallback;
    // One item is read back as plain text.
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    // A single value that is not text, such as a number, is not wrapped into a list but gives the
    // fallback.
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return fallback;
    return value.toStringList();
}

void AppPreferences::writeBool(const QString& key, bool value) {
    m_settings->setValue(key, value);
}

void AppPreferences::writeText(const QString& key, const QString& value) {
    m_settings->setValue(key, value);
}

void AppPreferences::writeInt(const QString& key, int value) {
    m_settings->setValue(key, value);
}

void AppPreferences::writeTextList(const QString& key, const QStringList& value) {
    m_settings->setValue(key, value);
}

void AppPreferences::remove(const QString& key) {
    m_settings->remove(key);
}

void AppPreferences::sync() {
    m_settings->sync();
}

} // namespace brindle
