#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QSettings;

namespace brindle {

// The app's plain settings, kept per user by the platform (not for secrets: those go to
// ProtectedStorage). A read of an absent key, or of a value of another kind, gives the
// fallback.
class AppPreferences {
public:
    AppPreferences();
    ~AppPreferences();

    bool readBool(const QString& key, bool fallback) const;
    QString readText(const QString& key, const QString& fallback = {}) const;
    int readInt(const QString& key, int fallback) const;
    QStringList readTextList(const QString& key, const QStringList& fallback = {}) const;

    void writeBool(const QString& key, bool value);
    void writeText(const QString& key, const QString& value);
    void writeInt(const QString& key, int value);
    void writeTextList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    // Writes what is pending to the file.
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace brindle
