#pragma once

#include <QPointer>
#include <QWidget>

#include "autosend/model/auto_send_settings.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace brindle {

class AppController;
class AppTimer;
class AutoSendDeliveryLog;
class AutoSendState;
class DropdownMenuField;
class SegmentedControl;
class ToggleSwitch;
class TranslatedText;

// The scheduled-send pane: the settings tab, saved on its own 650 ms after the last
// change, and the delivery log tab. The form fills once per opening, from the load
// this opening starts (or the held overview when that load fails); until then the
// held overview shows with the controls disabled.
class AutoSendScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{650};

    // `parent` must lie below the app root that provides the controller.
    explicit AutoSendScreen(QWidget* parent);
    ~AutoSendScreen() override;

    const AutoSendForm& form() const { return m_form; }
    bool overviewApplied() const { return m_overviewApplied; }
    int selectedTab() const;
    void selectTab(int index);

    void addRecipientsFromInput();
    void addPhrase();
    void scheduleSave();
    void showMessage(const QString& text);

    // For tests and automation.
    QPlainTextEdit* recipientInput() const { return m_recipientInput; }
    QLineEdit* phraseSubjectInput() const { return m_subjectInput; }
    QPlainTextEdit* phraseBodyInput() const { return m_bodyInput; }
    QLineEdit* customIntervalInput() const { return m_customInput; }
    QPushButton* clearRecipientsButton() const { return m_clearRecipients; }
    AutoSendDeliveryLog* deliveryLog() const { return m_log; }
    QString statusTitle() const;
    QString statusSubtitle() const;
    bool showsReloadView() const;
    void setPreset(const QString& preset);
    void setDuplicateScope(const QString& scope);
    void setEnabledSwitch(bool enabled);
    void setRecipientActive(int index, bool active);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildViews();
    QWidget* buildStatusCard();
    QWidget* buildScheduleCard();
    QWidget* buildRecipientsCard();
    QWidget* buildPhrasesCard();
    void scheduleOverviewLoad();
    void applyOverview(const Json& overview);
    void saveSettings();
    // Hands a change still waiting for its timer to the controller.
    void flushPendingSave();
    void refresh();
    void refreshForm();
    void refreshRecipientRows();
    void refreshPhraseRows();
    void refreshLog();

    AppController& m_controller;
    AutoSendState& m_state;
    AutoSendForm m_form;
    bool m_overviewApplied = false;
    // The state's load count when this opening's load began; none before it.
    std::optional<int> m_loadsAtOpening;
    AppTimer* m_saveTimer;

    QProgressBar* m_progress = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_reloadView = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QWidget* m_reloadBusy = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QList<QPushButton*> m_tabButtons;
    QWidget* m_settingsPage = nullptr;
    TranslatedText* m_statusTitle = nullptr;
    TranslatedText* m_statusSubtitle = nullptr;
    ToggleSwitch* m_enabledSwitch = nullptr;
    DropdownMenuField* m_presetField = nullptr;
    DropdownMenuField* m_limitField = nullptr;
    DropdownMenuField* m_batchField = nullptr;
    QWidget* m_customBox = nullptr;
    QLineEdit* m_customInput = nullptr;
    QPushButton* m_clearRecipients = nullptr;
    SegmentedControl* m_scopeControl = nullptr;
    QPlainTextEdit* m_recipientInput = nullptr;
    QVBoxLayout* m_recipientRows = nullptr;
    ToggleSwitch* m_randomSwitch = nullptr;
    QLineEdit* m_subjectInput = nullptr;
    QPlainTextEdit* m_bodyInput = nullptr;
    QVBoxLayout* m_phraseRows = nullptr;
    AutoSendDeliveryLog* m_log = nullptr;
};

} // namespace brindle
