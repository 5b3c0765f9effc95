#pragma once

#include <QWidget>

namespace brindle {

class TranslatedText;

// A rounded box with a short outcome: red on light red for an error, green on light
// green for a success, with a thin border in the text's colour.
class AuthMessageBox : public QWidget {
    Q_OBJECT

public:
    AuthMessageBox(const QString& korean, bool isError, QWidget* parent = nullptr);

    QString text() const;
    bool isError() const { return m_isError; }
    void setMessage(const QString& korean, bool isError);

private:
    TranslatedText* m_text;
    bool m_isError = false;
};

// The error form of AuthMessageBox.
class AuthErrorBox : public AuthMessageBox {
    Q_OBJECT

public:
    explicit AuthErrorBox(const QString& korean, QWidget* parent = nullptr);
};

} // namespace brindle
