#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "message_view/css_token.h"

namespace brindle {

// Writes CSS tokens so that the browser reads the same tokens again: escapes where a
// name or a text needs them, and an empty comment where two tokens would run together.
// Nothing it writes holds '<', so it cannot end a <style> element.
class CssWriter {
public:
    explicit CssWriter(QString& out);

    // Writes a token after the last one.
    void put(const CssToken& token);
    // Writes text of the writer's own; the next token follows no other.
    void append(QStringView text);
    void append(QChar c) { append(QStringView(&c, 1)); }
    // The next token follows no other (what comes before was written elsewhere).
    void startRun() { m_last.reset(); }
    QString& text() { return m_out; }

    static void write(QString& out, const CssToken& token);
    // Whether two tokens written one after the other would read as other tokens.
    static bool needsSeparator(const CssToken& before, const CssToken& after);
    static void writeIdentifier(QString& out, QStringView name);
    static void writeString(QString& out, QStringView text);

private:
    QString& m_out;
    std::optional<CssToken> m_last;
};

} // namespace brindle
