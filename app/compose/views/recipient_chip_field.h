#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui/suggestion_popup.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace brindle {

class FlowLayout;
class TranslatedText;

// The address input of one recipient line (To, Cc, Bcc): typed or pasted addresses
// become chips; a comma, semicolon, tab or line break commits at once, Enter and leaving
// the field commit what is typed, and known addresses are offered while typing. The
// object name is the key through which `readRecipientField` finds it.
class RecipientChipField : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLabelWidth = 88;
    static constexpr int kIndent = 100;

    // `label` is a Korean source text; the trailing view (the To field's switch) is
    // shown under the row and re-parented to the field.
    RecipientChipField(const QString& key, const QString& label, const QStringList& suggestions,
                       const QStringList& initialAddresses, bool autofocus = false,
                       QWidget* trailingView = nullptr,
                       const std::optional<QString>& trailingLabel = std::nullopt,
                       QWidget* parent = nullptr);
    ~RecipientChipField() override;

    // Turns the typed text into chips: the valid new addresses are added, the rest are
    // dropped together with the text. Text of separators alone stays as it is.
    void commitInput();
    // Adds the valid addresses that are not chips yet; the input is left alone.
    void addRecipients(const QStringList& addresses);
    QStringList recipients() const { return m_chips; }
    void removeRecipient(const QString& address);

    void setSuggestions(const QStringList& suggestions);
    QStringList suggestions() const { return m_suggestions; }
    // The text under the field (the send action's empty-To message), none to hide it.
    void setErrorText(const std::optional<QString>& text);

    QLineEdit* input() const { return m_input; }
    SuggestionPopup* suggestionPopup() const { return m_popup.data(); }

Q_SIGNALS:
    void recipientsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildChips();
    void updateHint();
    void updateOffers();
    void choose(const QString& address);
    void discardChips();

    QStringList m_chips;
    QStringList m_suggestions;
    bool m_autofocus;
    bool m_focusedOnce = false;
    TranslatedText* m_label;
    QFrame* m_box;
    FlowLayout* m_flow;
    QLineEdit* m_input;
    QList<QWidget*> m_chipViews;
    QLabel* m_error;
    QPointer<SuggestionPopup> m_popup;
};

// Commits what the field with this key (under `root`) still has typed and returns its
// addresses; empty when there is no such field (any more).
QStringList readRecipientField(const QWidget* root, const QString& key);

} // namespace brindle
