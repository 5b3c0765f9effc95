#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace brindle {

class TranslatedText;

// One address row of the compose form: the label column, the addresses as typed text,
// the error under them and an optional trailing control. Committing keeps only valid
// addresses, lower-cased and once each.
class ComposeRecipientRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLabelWidth = 88;

    ComposeRecipientRow(const QString& label, const QStringList& initial, bool autofocus,
                        QWidget* parent = nullptr);

    void setTrailing(QWidget* trailing);
    void setErrorText(const std::optional<QString>& korean);
    std::optional<QString> errorText() const { return m_errorKorean; }

    // Turns the typed text into addresses, dropping what is not one.
    void commitInput();
    QStringList recipients() const { return m_recipients; }
    QLineEdit* input() const { return m_input; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRecipients();

    QLineEdit* m_input;
    TranslatedText* m_error;
    QWidget* m_trailingSlot;
    QStringList m_recipients;
    std::optional<QString> m_errorKorean;
    bool m_autofocus;
    bool m_focusedOnce = false;
};

// Commits the row's typed text and returns its addresses; none when the row is gone.
QStringList readRecipientField(ComposeRecipientRow* row);

} // namespace brindle
