#include "autosend/views/auto_send_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "autosend/model/auto_send_log.h"
#include "autosend/model/auto_send_reading.h"
#include "autosend/state/auto_send_state.h"
#include "autosend/views/auto_send_delivery_log.h"
#include "autosend/views/auto_send_section_card.h"
#include "base/app_clock.h"
#include "base/detached_task.h"
#include "base/email_address.h"
#include "core/app_controller.h"
#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/circular_progress_indicator.h"
#include "ui/dropdown_menu_field.h"
#include "ui/icon.h"
#include "ui/kit_style.h"
#include "ui/popover_card.h"
#include "ui/segmented_control.h"
#include "ui/snack_bar.h"
#include "ui/toggle_switch.h"

namespace brindle {

namespace {

const QString kDailyLimitLabel = QStringLiteral("하루 최대 발송 수");

AppController& controllerAbove(QWidget* parent) {
    AppController* controller = AppController::of(parent);
    Q_ASSERT(controller);
    return *controller;
}

QString presetLabel(const QString& preset) {
    if (preset == u"weekly")
        return QStringLiteral("매주");
    if (preset == u"monthly")
        return QStringLiteral("매월");
    if (preset == u"custom")
        return QStringLiteral("직접 설정");
    return QStringLiteral("매일");
}

QVBoxLayout* column(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

TranslatedText* mutedText(const QString& korean, qreal size) {
    auto* text = new TranslatedText(korean);
    text->setFont(KitStyle::font(size));
    text->setWordWrap(true);
    QPalette grey = text->palette();
    grey.setColor(QPalette::WindowText, KitStyle::mutedText());
    text->setPalette(grey);
    return text;
}

TranslatedText* fieldLabel(const QString& korean) {
    auto* label = new TranslatedText(korean);
    label->setFont(KitStyle::font(12, QFont::DemiBold));
    return label;
}

// The dense filled decoration of the screen's text inputs, kept in the display language.
template <typename Input>
void decorate(Input* input, InputDecoration decoration) {
    keepInputDecorationTranslated(
        input, std::move(decoration), [input](const InputDecoration& translated) {
            input->setPlaceholderText(
                translated.hint.value_or(translated.label.value_or(QString())));
        });
}

QPushButton* addButton(const QString& korean, QWidget* context) {
    auto* button =
        new QPushButton(iconFor(Glyph::add, AppTheme::accent()), translate(context, korean));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

DropdownMenuField* numberField(const QString& label) {
    auto* field = new DropdownMenuField;
    field->setAutomationKey(QStringLiteral("auto-send-number-") + label);
    field->setDecoration(autoSendInputDecoration());
    QList<DropdownMenuOption> options;
    for (int n = 1; n <= 30; ++n)
        options.append({n, QString::number(n)});
    field->setOptions(options);
    return field;
}

QWidget* numberSetting(const QString& label, DropdownMenuField* field) {
    auto* box = new QWidget;
    QVBoxLayout* layout = column(box, 6);
    layout->addWidget(fieldLabel(label));
    layout->addWidget(field);
    layout->addWidget(mutedText(label == kDailyLimitLabel
                                    ? QStringLiteral("하루 최대 30개까지 발송합니다.")
                                    : QStringLiteral("주기마다 최대 30개까지 발송합니다."),
                                11));
    return box;
}

// One entry of the recipient or phrase list: its check box, its texts, its delete button.
QWidget* entryRow(const Json& entry, const QString& title, const QString& detail,
                  std::function<void(bool)> onActive, std::function<void()> onDelete) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* check = new QCheckBox(row);
    check->setChecked(isOnUnlessFalse(entry.value("active", Json())));
    QObject::connect(check, &QCheckBox::toggled, row, std::move(onActive));
    layout->addWidget(check);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleText = new QLabel(row);
    titleText->setFont(KitStyle::font(14, detail.isNull() ? QFont::DemiBold : QFont::Bold));
    titleText->setText(title);
    titleText->setMinimumWidth(40);
    titleText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(titleText);
    if (!detail.isNull()) {
        auto* detailText = new QLabel(detail, row);
        detailText->setFont(KitStyle::font(12));
        detailText->setWordWrap(true);
        // Two lines at most; the label keeps their height so rows never overlap.
        detailText->setFixedHeight(detailText->fontMetrics().lineSpacing() * 2);
        detailText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        detailText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette grey = detailText->palette();
        grey.setColor(QPalette::WindowText, KitStyle::mutedText());
        detailText->setPalette(grey);
        texts->addWidget(detailText);
    }
    layout->addLayout(texts, 1);
    auto* remove = new QToolButton(row);
    remove->setIcon(iconFor(Glyph::close));
    remove->setToolTip(translate(row, QStringLiteral("삭제")));
    remove->setAutoRaise(true);
    QObject::connect(remove, &QToolButton::clicked, row, std::move(onDelete));
    layout->addWidget(remove);
    return row;
}

QCoro::Task<> savePageSize(QPointer<AutoSendState> state, int size) {
    if (!state)
        co_return;
    QCoro::Task<bool> saving = state->saveAutoSendLogPageSize(size);
    co_await std::move(saving);
}

void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

AutoSendScreen::AutoSendScreen(QWidget* parent)
    : QWidget(parent)
    , m_controller(controllerAbove(parent))
    , m_state(m_controller.state<AutoSendState>())
    , m_saveTimer(new AppTimer(this)) {
    setObjectName(QStringLiteral("auto-send-screen"));
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(kSaveDelay);
    connect(m_saveTimer, &AppTimer::timeout, this, &AutoSendScreen::saveSettings);
    buildViews();
    connect(&m_state, &AutoSendState::changed, this, &AutoSendScreen::refresh);
    refresh();
    scheduleOverviewLoad();
}

AutoSendScreen::~AutoSendScreen() {
    flushPendingSave();
}

void AutoSendScreen::buildViews() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 0);
    layout->setSpacing(10);

    auto* title = new TranslatedText(QStringLiteral("자동발송 예약"));
    title->setFont(KitStyle::font(20, QFont::Bold));
    layout->addWidget(title);
    layout->addWidget(mutedText(
        QStringLiteral("정해둔 수신자에게 예약된 시각마다 저장한 내용을 자동으로 발송합니다."),
        13));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1").arg(AppTheme::divider().name()));
    layout->addWidget(divider);

    m_progress = new QProgressBar;
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    layout->addWidget(m_progress);

    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(8);
    const std::pair<QString, Glyph> tabs[] = {{QStringLiteral("발송설정"), Glyph::autoSend},
                                              {QStringLiteral("발송로그"), Glyph::mail}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(iconFor(tabs[i].second, AppTheme::accent()),
                                       translate(this, tabs[i].first));
        button->setObjectName(QStringLiteral("auto-send-tab-%1").arg(i));
        button->setCheckable(true);
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px;"
                           " background: %2; color: %3; font-weight: 600; }"
                           " QPushButton:checked { background: white; color: %4;"
                           " border-color: %4; }")
                .arg(KitStyle::outline().name(), KitStyle::hoverFill().name(),
                     KitStyle::mutedText().name(), AppTheme::accent().name()));
        connect(button, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        tabRow->addWidget(button, 1);
        m_tabButtons.append(button);
    }
    layout->addLayout(tabRow);

    m_body = new QStackedWidget;
    m_reloadView = new QWidget;
    auto* reload = new QVBoxLayout(m_reloadView);
    reload->addStretch();
    m_reloadBusy = new CircularProgressIndicator;
    reload->addWidget(m_reloadBusy, 0, Qt::AlignCenter);
    m_reloadButton = new QPushButton(iconFor(Glyph::refresh, AppTheme::accent()),
                                     translate(this, QStringLiteral("다시 불러오기")));
    m_reloadButton->setObjectName(QStringLiteral("auto-send-reload"));
    connect(m_reloadButton, &QPushButton::clicked, this, [this] {
        QCoro::Task<> loading = m_state.loadAutoSendOverview();
        startDetached(std::move(loading), QStringLiteral("Scheduled-send load"));
    });
    reload->addWidget(m_reloadButton, 0, Qt::AlignCenter);
    reload->addStretch();
    m_body->addWidget(m_reloadView);

    m_tabs = new QStackedWidget;
    m_settingsPage = new QWidget;
    QVBoxLayout* settings = column(m_settingsPage, 14);
    settings->setContentsMargins(0, 4, 0, 20);
    settings->addWidget(buildStatusCard());
    settings->addWidget(buildScheduleCard());
    settings->addWidget(buildRecipientsCard());
    settings->addWidget(buildPhrasesCard());
    settings->addStretch();
    const auto scrolled = [](QWidget* page) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(page);
        return scroll;
    };
    m_tabs->addWidget(scrolled(m_settingsPage));
    m_log = new AutoSendDeliveryLog;
    connect(m_log, &AutoSendDeliveryLog::pageSizeChosen, this, [this](int size) {
        QCoro::Task<> saving = savePageSize(QPointer<AutoSendState>(&m_state), size);
        startDetached(std::move(saving), QStringLiteral("Delivery log page size save"));
    });
    m_tabs->addWidget(scrolled(m_log));
    m_body->addWidget(m_tabs);
    layout->addWidget(m_body, 1);
    selectTab(0);
}

QWidget* AutoSendScreen::buildStatusCard() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 0);
    m_statusSubtitle = mutedText({}, 13);
    m_statusSubtitle->setObjectName(QStringLiteral("auto-send-status-subtitle"));
    layout->addWidget(m_statusSubtitle);
    m_enabledSwitch = new ToggleSwitch;
    m_enabledSwitch->setObjectName(QStringLiteral("auto-send-enabled"));
    connect(m_enabledSwitch, &ToggleSwitch::toggled, this, &AutoSendScreen::setEnabledSwitch);
    // The title follows the form and the day's count, so the card keeps its own header.
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    m_statusTitle = new TranslatedText;
    m_statusTitle->setObjectName(QStringLiteral("auto-send-status-title"));
    m_statusTitle->setFont(KitStyle::font(16, QFont::Bold));
    texts->addWidget(m_statusTitle);
    texts->addWidget(body);
    row->addLayout(texts, 1);
    row->addWidget(m_enabledSwitch, 0, Qt::AlignVCenter);
    return new AutoSendSectionCard({}, {}, header);
}

QWidget* AutoSendScreen::buildScheduleCard() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 10);
    layout->addWidget(fieldLabel(QStringLiteral("발송 주기")));
    m_presetField = new DropdownMenuField;
    m_presetField->setAutomationKey(QStringLiteral("auto-send-interval-field"));
    m_presetField->setDecoration(autoSendInputDecoration());
    QList<DropdownMenuOption> presets;
    for (const char* preset : {"daily", "weekly", "monthly", "custom"})
        presets.append({QString::fromLatin1(preset),
                        translate(this, presetLabel(QString::fromLatin1(preset)))});
    m_presetField->setOptions(presets);
    m_presetField->setOnChanged([this](const QVariant& value) { setPreset(value.toString()); });
    layout->addWidget(m_presetField);

    m_customBox = new QWidget;
    QVBoxLayout* custom = column(m_customBox, 0);
    m_customInput = new QLineEdit;
    m_customInput->setObjectName(QStringLiteral("auto-send-custom-interval"));
    m_customInput->setInputMethodHints(Qt::ImhDigitsOnly);
    m_customInput->setMinimumHeight(DropdownMenuField::kFieldHeight);
    decorate(m_customInput, autoSendInputDecoration(QStringLiteral("발송 간격 (분, 1분~30일)")));
    connect(m_customInput, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.customIntervalText = text;
        scheduleSave();
    });
    custom->addWidget(m_customInput);
    layout->addWidget(m_customBox);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(12);
    m_limitField = numberField(kDailyLimitLabel);
    m_limitField->setOnChanged([this](const QVariant& value) {
        m_form.dailySendLimit = value.toInt();
        refresh();
        scheduleSave();
    });
    numbers->addWidget(numberSetting(kDailyLimitLabel, m_limitField), 1);
    const QString batchLabel = QStringLiteral("1회 발송 수");
    m_batchField = numberField(batchLabel);
    m_batchField->setOnChanged([this](const QVariant& value) {
        m_form.sendBatchSize = value.toInt();
        refresh();
        scheduleSave();
    });
    numbers->addWidget(numberSetting(batchLabel, m_batchField), 1);
    layout->addLayout(numbers);
    return new AutoSendSectionCard({}, {}, body);
}

QWidget* AutoSendScreen::buildRecipientsCard() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 10);
    m_scopeControl =
        new SegmentedControl({QStringLiteral("대기중에서만"), QStringLiteral("전체 중복 제거")});
    m_scopeControl->setObjectName(QStringLiteral("auto-send-duplicate-scope"));
    connect(m_scopeControl, &SegmentedControl::segmentChosen, this, [this](int index) {
        setDuplicateScope(index == 1 ? QStringLiteral("all") : QStringLiteral("pending"));
    });
    layout->addWidget(m_scopeControl, 0, Qt::AlignLeft);
    m_recipientInput = new QPlainTextEdit;
    m_recipientInput->setObjectName(QStringLiteral("auto-send-recipient-input"));
    m_recipientInput->setTabChangesFocus(false);
    const int line = m_recipientInput->fontMetrics().lineSpacing();
    m_recipientInput->setMinimumHeight(line * 2 + 16);
    m_recipientInput->setMaximumHeight(line * 5 + 16);
    decorate(m_recipientInput, InputDecoration{.label = QStringLiteral("받는 사람 추가"),
                                               .hint = QStringLiteral("name@example.com"),
                                               .dense = true,
                                               .filled = true});
    layout->addWidget(m_recipientInput);
    QPushButton* add = addButton(QStringLiteral("추가"), this);
    add->setObjectName(QStringLiteral("auto-send-add-recipients"));
    connect(add, &QPushButton::clicked, this, &AutoSendScreen::addRecipientsFromInput);
    layout->addWidget(add, 0, Qt::AlignRight);
    auto* rows = new QWidget;
    m_recipientRows = column(rows, 0);
    layout->addWidget(rows);

    m_clearRecipients = new QPushButton(translate(this, QStringLiteral("모두 삭제")));
    m_clearRecipients->setObjectName(QStringLiteral("auto-send-clear-recipients"));
    connect(m_clearRecipients, &QPushButton::clicked, this, [this] {
        m_form.recipients.clear();
        refreshRecipientRows();
        scheduleSave();
    });
    return new AutoSendSectionCard(
        QStringLiteral("받는 사람"),
        QStringLiteral("줄바꿈, 쉼표, 탭으로 여러 주소를 한 번에 추가할 수 있습니다."), body,
        m_clearRecipients);
}

QWidget* AutoSendScreen::buildPhrasesCard() {
    auto* body = new QWidget;
    QVBoxLayout* layout = column(body, 10);
    m_subjectInput = new QLineEdit;
    m_subjectInput->setObjectName(QStringLiteral("auto-send-phrase-subject"));
    m_subjectInput->setMinimumHeight(DropdownMenuField::kFieldHeight);
    decorate(m_subjectInput,
             InputDecoration{.label = QStringLiteral("메일 제목"), .dense = true, .filled = true});
    layout->addWidget(m_subjectInput);
    m_bodyInput = new QPlainTextEdit;
    m_bodyInput->setObjectName(QStringLiteral("auto-send-phrase-body"));
    const int line = m_bodyInput->fontMetrics().lineSpacing();
    m_bodyInput->setMinimumHeight(line * 4 + 16);
    m_bodyInput->setMaximumHeight(line * 8 + 16);
    decorate(m_bodyInput,
             InputDecoration{.label = QStringLiteral("메일 내용"), .dense = true, .filled = true});
    layout->addWidget(m_bodyInput);
    QPushButton* add = addButton(QStringLiteral("문구 추가"), this);
    add->setObjectName(QStringLiteral("auto-send-add-phrase"));
    connect(add, &QPushButton::clicked, this, &AutoSendScreen::addPhrase);
    layout->addWidget(add, 0, Qt::AlignRight);
    auto* rows = new QWidget;
    m_phraseRows = column(rows, 0);
    layout->addWidget(rows);

    m_randomSwitch = new ToggleSwitch;
    m_randomSwitch->setObjectName(QStringLiteral("auto-send-random"));
    connect(m_randomSwitch, &ToggleSwitch::toggled, this, [this](bool on) {
        if (on == m_form.randomEnabled)
            return;
        m_form.randomEnabled = on;
        scheduleSave();
    });
    return new AutoSendSectionCard(
        QStringLiteral("발송 내용"),
        QStringLiteral("여러 문구를 등록하고 순차 또는 무작위로 사용할 수 있습니다."), body,
        m_randomSwitch);
}

int AutoSendScreen::selectedTab() const {
    return m_tabs->currentIndex();
}

void AutoSendScreen::selectTab(int index) {
    m_tabs->setCurrentIndex(index);
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->setChecked(i == index);
}

void AutoSendScreen::scheduleOverviewLoad() {
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        m_loadsAtOpening = m_state.overviewLoads;
        QCoro::Task<> loading = m_state.loadAutoSendOverview();
        startDetached(std::move(loading), QStringLiteral("Scheduled-send load"));
        // Refused (a save runs, or no session): the held overview fills the form.
        if (!m_state.autoSendBusy)
            refresh();
    });
}

void AutoSendScreen::applyOverview(const Json& overview) {
    m_form = AutoSendForm::fromOverview(overview);
    m_overviewApplied = true;
    m_log->setPageSize(m_form.logPageSize);
    refreshForm();
}

void AutoSendScreen::refresh() {
    const bool busy = m_state.autoSendBusy;
    const std::optional<Json>& overview = m_state.autoSendOverview;
    // Once this opening's load has answered; when it failed, the held overview.
    if (m_loadsAtOpening && !busy && !m_overviewApplied && overview)
        applyOverview(*overview);
    m_progress->setVisible(busy);
    m_body->setCurrentWidget(overview ? static_cast<QWidget*>(m_tabs) : m_reloadView);
    m_reloadBusy->setVisible(busy);
    m_reloadButton->setVisible(!busy);
    m_settingsPage->setEnabled(m_overviewApplied);
    const int sent =
        overview ? parseClampedInt(overview->value("dailySentCount", Json()), 0, 999999, 0) : 0;
    m_statusTitle->setKoreanText(
        QStringLiteral("발송 상태   오늘 %1/%2").arg(sent).arg(m_form.dailySendLimit));
    m_statusSubtitle->setKoreanText(statusSubtitle());
    refreshLog();
}

QString AutoSendScreen::statusTitle() const {
    return m_statusTitle->koreanText();
}

QString AutoSendScreen::statusSubtitle() const {
    return (m_form.enabled ? QStringLiteral("자동발송 사용 중")
                           : QStringLiteral("마지막 발송 아직 없음")) +
           QStringLiteral(" · 발송 주기 ") + presetLabel(m_form.sendIntervalPreset) +
           QStringLiteral(" · 1회 ") + QString::number(m_form.sendBatchSize) + QStringLiteral("개");
}

bool AutoSendScreen::showsReloadView() const {
    return m_body->currentWidget() == m_reloadView;
}

void AutoSendScreen::refreshForm() {
    const QSignalBlocker enabledBlock(m_enabledSwitch);
    const QSignalBlocker randomBlock(m_randomSwitch);
    m_enabledSwitch->setChecked(m_form.enabled);
    m_randomSwitch->setChecked(m_form.randomEnabled);
    m_presetField->setValue(m_form.sendIntervalPreset);
    m_limitField->setValue(m_form.dailySendLimit);
    m_batchField->setValue(m_form.sendBatchSize);
    m_customInput->setText(m_form.customIntervalText);
    m_customBox->setVisible(m_form.sendIntervalPreset == u"custom");
    m_scopeControl->setSelectedIndex(m_form.recipientDuplicateScope == u"all" ? 1 : 0);
    refreshRecipientRows();
    refreshPhraseRows();
}

void AutoSendScreen::refreshRecipientRows() {
    clearLayout(m_recipientRows);
    for (qsizetype i = 0; i < m_form.recipients.size(); ++i) {
        const Json& recipient = m_form.recipients[i];
        const int index = static_cast<int>(i);
        m_recipientRows->addWidget(entryRow(
            recipient, textOrDefault(recipient.value("email", Json())), QString(),
            [this, index](bool active) { setRecipientActive(index, active); },
            [this, index] {
                m_form.recipients.removeAt(index);
                QTimer::singleShot(0, this, &AutoSendScreen::refreshRecipientRows);
                scheduleSave();
            }));
    }
    m_clearRecipients->setEnabled(!m_form.recipients.isEmpty());
    refreshLog();
}

void AutoSendScreen::refreshPhraseRows() {
    clearLayout(m_phraseRows);
    for (qsizetype i = 0; i < m_form.phrases.size(); ++i) {
        const Json& phrase = m_form.phrases[i];
        const int index = static_cast<int>(i);
        m_phraseRows->addWidget(entryRow(
            phrase, textOrDefault(phrase.value("subjectText", Json())),
            textOrDefault(phrase.value("bodyText", Json())),
            [this, index](bool active) {
                m_form.phrases[index]["active"] = active;
                m_form.phrases[index]["selected"] = active;
                scheduleSave();
            },
            [this, index] {
                m_form.phrases.removeAt(index);
                QTimer::singleShot(0, this, &AutoSendScreen::refreshPhraseRows);
                scheduleSave();
            }));
    }
}

void AutoSendScreen::refreshLog() {
    const std::optional<Json>& overview = m_state.autoSendOverview;
    m_log->setRows(deliveryLogRows(m_form.recipients, overview ? &*overview : nullptr));
}

void AutoSendScreen::setPreset(const QString& preset) {
    m_form.sendIntervalPreset = preset;
    m_customBox->setVisible(preset == u"custom");
    refresh();
    scheduleSave();
}

void AutoSendScreen::setDuplicateScope(const QString& scope) {
    m_form.recipientDuplicateScope = scope;
    m_scopeControl->setSelectedIndex(scope == u"all" ? 1 : 0);
    scheduleSave();
}

void AutoSendScreen::setEnabledSwitch(bool enabled) {
    m_form.enabled = enabled;
    const QSignalBlocker block(m_enabledSwitch);
    m_enabledSwitch->setChecked(enabled);
    refresh();
    scheduleSave();
}

void AutoSendScreen::setRecipientActive(int index, bool active) {
    if (index < 0 || index >= m_form.recipients.size())
        return;
    m_form.recipients[index]["active"] = active;
    refreshLog();
    scheduleSave();
}

void AutoSendScreen::addRecipientsFromInput() {
    QStringList addresses;
    for (const QString& piece : splitRecipientAddresses(m_recipientInput->toPlainText())) {
        if (isValidEmailAddress(piece))
            addresses.append(piece);
    }
    if (addresses.isEmpty()) {
        showMessage(QStringLiteral("올바른 이메일 주소를 입력해주세요."));
        return;
    }
    const bool allScope = m_form.recipientDuplicateScope == u"all";
    QSet<QString> known;
    for (const Json& recipient : m_form.recipients) {
        if (isOnUnlessFalse(recipient.value("active", Json())))
            known.insert(textOrDefault(recipient.value("email", Json())).toLower());
    }
    if (allScope && m_state.autoSendOverview) {
        for (const Json& entry :
             readMapList(m_state.autoSendOverview->value("deliveryLogs", Json())))
            known.insert(textOrDefault(entry.value("recipientEmail", Json())).toLower());
    }
    bool skipped = false;
    bool added = false;
    for (const QString& address : std::as_const(addresses)) {
        if (known.contains(address)) {
            skipped = true;
            continue;
        }
        Json recipient = Json::object();
        recipient["active"] = true;
        recipient["displayName"] = "";
        recipient["email"] = address.toStdString();
        recipient["id"] = nextLocalEntryId();
        m_form.recipients.append(std::move(recipient));
        known.insert(address);
        added = true;
    }
    m_recipientInput->clear();
    if (skipped)
        showMessage(allScope ? QStringLiteral("전체 발송 기록에 이미 포함된 대상은 제외했습니다.")
                             : QStringLiteral("이미 대기 중인 대상은 제외했습니다."));
    if (added) {
        refreshRecipientRows();
        scheduleSave();
    }
}

void AutoSendScreen::addPhrase() {
    const QString subject = m_subjectInput->text().trimmed();
    const QString body = m_bodyInput->toPlainText().trimmed();
    if (subject.isEmpty() || body.isEmpty()) {
        showMessage(QStringLiteral("메일 제목과 내용을 모두 입력해주세요."));
        return;
    }
    Json phrase = Json::object();
    phrase["active"] = true;
    phrase["selected"] = true;
    phrase["subjectText"] = subject.toStdString();
    phrase["bodyText"] = body.toStdString();
    phrase["id"] = nextLocalEntryId();
    m_form.phrases.append(std::move(phrase));
    m_subjectInput->clear();
    m_bodyInput->clear();
    refreshPhraseRows();
    scheduleSave();
}

void AutoSendScreen::showMessage(const QString& text) {
    SnackBar::showMessage(this, translate(this, text));
}

void AutoSendScreen::scheduleSave() {
    m_saveTimer->start();
}

void AutoSendScreen::saveSettings() {
    if (!m_overviewApplied)
        return;
    m_state.submitAutoSendSettings(buildAutoSendSettings(m_form, std::chrono::system_clock::now()));
}

void AutoSendScreen::flushPendingSave() {
    if (!m_saveTimer->isActive())
        return;
    m_saveTimer->stop();
    saveSettings();
}

void AutoSendScreen::hideEvent(QHideEvent* event) {
    flushPendingSave();
    QWidget::hideEvent(event);
}

} // namespace brindle
