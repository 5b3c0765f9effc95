/*
 * Edits a list of mail addresses as chips in a wrapping box, with a text input after the last chip
 * and a pop-up of suggestions. m_chips is the list that counts, and the chip widgets are thrown
 * away and rebuilt from it after each change. Addresses come in from typed text, from the split
 * formatter or from a chosen offer, and recipientsChanged() follows only when the list really
 * changed. Text still in the input is not a recipient until commitInput() runs, which happens on
 * Return, on loss of focus and in readRecipientField().
 */
#include "compose/views/recipient_chip_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/email_address.h"
#include "compose/views/recipient_split_formatter.h"
#include "compose/views/recipient_suggestions.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/flow_layout.h"
#include "ui/icon.h"
#include "ui/input_formatter.h"
#include "ui/kit_style.h"
#include "ui/suggestion_popup.h"
#include "ui/text_input.h"

namespace brindle {

namespace {

// Trims and lowercases before comparing, so two addresses that differ only in case or outer blanks
// give one chip. Invalid ones are dropped without notice, and the first appearance sets the order.
QStringList startingChips(const QStringList& addresses) {
    QStringList chips;
    for (const QString& address : addresses) {
        const QString normal = address.trimmed().toLower();
        if (isValidEmailAddress(normal) && !chips.contains(normal))
            chips.append(normal);
    }
    return chips;
}

QWidget* makeChip(const QString& address, QWidget* parent, std::function<void()> onRemove) {
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("recipient-chip"));
    chip->setProperty("address", address);
    chip->setStyleSheet(
        QStringLiteral("#recipient-chip{background:%1;border:1px solid %2;"
                       "border-radius:13px;}")
            .arg(KitStyle::selectedFill().name(), KitStyle::outline().darker(108).name()));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(2);
    auto* text = new QLabel(address, chip);
    // Plain text shows the address as it is, even if it holds characters that look like markup.
    text->setTextFormat(Qt::PlainText);
    text->setFont(KitStyle::font(12.5));
    text->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(KitStyle::text().name()));
    auto* remove = new QToolButton(chip);
    remove->setObjectName(QStringLiteral("recipient-chip-remove"));
    remove->setIcon(iconFor(Glyph::close, KitStyle::mutedText()));
    remove->setIconSize(QSize(12, 12));
    remove->setFixedSize(20, 20);
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    // Without this a click on the button could take the focus from the input, and losing focus
    // commits whatever is half typed there.
    remove->setFocusPolicy(Qt::NoFocus);
    // With the chip as context, the handler goes away together with the chip.
    QObject::connect(remove, &QToolButton::clicked, chip, std::move(onRemove));
    row->addWidget(text);
    row->addWidget(remove);
    return chip;
}

} // namespace

RecipientChipField::RecipientChipField(const QString& key, const QString& label,
                                       const QStringList& suggestions,
                                       const QStringList& initialAddresses, bool autofocus,
                                       QWidget* trailingView,
                                       const std::optional<QString>& trailingLabel, QWidget* parent)
    : QWidget(parent)
    , m_chips(startingChips(initialAddresses))
    , m_suggestions(suggestions)
    , m_autofocus(autofocus)
    , m_label(new TranslatedText(label, this))
    , m_box(new QFrame(this))
    , m_flow(new FlowLayout(m_box, 5, 5))
    , m_input(new QLineEdit(m_box))
    , m_error(new QLabel(this))
    , m_popup(nullptr) {
    // The key becomes the object name, by which readRecipientField() finds this field.
    setObjectName(key);
    m_label->setFixedWidth(kLabelWidth);
    m_label->setFont(KitStyle::font(14, QFont::DemiBold));
    m_label->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::text().name()));

    m_box->setObjectName(QStringLiteral("recipient-chip-box"));
    m_box->setMinimumHeight(40);
    m_box->setStyleSheet(
        QStringLiteral("#recipient-chip-box{background:%1;border:1px solid %2;border-radius:10px;}")
            .arg(KitStyle::hoverFill().name(), KitStyle::outline().name()));
    m_flow->setContentsMargins(8, 5, 8, 5);

    m_input->setObjectName(QStringLiteral("recipient-input"));
    m_input->setFrame(false);
    m_input->setMinimumWidth(150);
    m_input->setMaximumWidth(360);
    m_input->setFixedHeight(28);
    m_input->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_input->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:0;}"));
    m_input->installEventFilter(this);
    m_box->installEventFilter(this);
    // The formatter passes the addresses it splits off to addRecipients(), which leaves the
    // input's text alone, unlike commitInput().
    setInputFormatters(m_input,
                       {std::make_shared<RecipientSplitFormatter>(
                           this, [this](const QStringList& pieces) { addRecipients(pieces); })});
    m_flow->addWidget(m_input);

    // Created before textChanged is connected and before rebuildChips() runs, since both lead to
    // updateOffers(), which uses the pop-up.
    m_popup = new SuggestionPopup(m_input, iconFor(Glyph::person, KitStyle::mutedText()));
    connect(m_popup, &SuggestionPopup::chosen, this, &RecipientChipField::choose);
    connect(m_input, &QLineEdit::textChanged, this, &RecipientChipField::updateOffers);
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        // The highlighted offer is read before the commit empties the input.
        const QString offer = m_popup->highlighted();
        commitInput();
        if (!offer.isEmpty())
            choose(offer);
    });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_label, 0, Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(m_box, 1);
    // The same 40 as the box's minimum height. With the label aligned to the top, its text stays
    // level with the first row of chips when the box grows.
    m_label->setMinimumHeight(40);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(row);
    if (trailingView) {
        auto* trailing = new QHBoxLayout;
        trailing->setContentsMargins(kIndent, 0, 0, 0);
        trailing->setSpacing(8);
        // The field becomes the parent of the view it was handed, and so deletes it.
        trailingView->setParent(this);
        trailing->addWidget(trailingView);
        if (trailingLabel) {
            auto* text = new TranslatedText(*trailingLabel, this);
            text->setFont(KitStyle::font(12.5));
            text->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::secondaryText().name()));
            trailing->addWidget(text);
        }
        trailing->addStretch();
        column->addLayout(trailing);
    }
    m_error->setObjectName(QStringLiteral("recipient-error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setFont(KitStyle::font(12));
    m_error->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::error().name()));
    m_error->setWordWrap(true);
    m_error->hide();
    auto* errorRow = new QHBoxLayout;
    errorRow->setContentsMargins(kIndent, 0, 0, 0);
    errorRow->addWidget(m_error);
    column->addLayout(errorRow);

    // Shows the starting chips without emitting recipientsChanged().
    rebuildChips();
}

RecipientChipField::~RecipientChipField() {
    // The pop-up lives in the window, not in the field.
    delete m_popup;
}

// An input that yields no pieces is left as it stands. Otherwise it is emptied even if every piece
// is already a chip, and several new addresses give one signal, not one each.
void RecipientChipField::commitInput() {
    const QStringList pieces = splitRecipientAddresses(m_input->text());
    if (pieces.isEmpty())
        return;
    bool added = false;
    for (const QString& piece : pieces) {
        if (isValidEmailAddress(piece) && !m_chips.contains(piece)) {
            m_chips.append(piece);
            added = true;
        }
    }
    // Emptied before the rebuild, because rebuildChips() computes the offers from the input's
    // text.
    clearTextInput(m_input);
    if (added) {
        rebuildChips();
        Q_EMIT recipientsChanged();
    }
}

// Compares addresses exactly as given, so callers pass them already normalized if case should not
// matter.
void RecipientChipField::addRecipients(const QStringList& addresses) {
    bool added = false;
    for (const QString& address : addresses) {
        if (isValidEmailAddress(address) && !m_chips.contains(address)) {
            m_chips.append(address);
            added = true;
        }
    }
    if (added) {
        rebuildChips();
        Q_EMIT recipientsChanged();
    }
}

void RecipientChipField::removeRecipient(const QString& address) {
    // An address that is not in the list changes nothing and sends no signal.
    if (m_chips.removeAll(address) == 0)
        return;
    rebuildChips();
    Q_EMIT recipientsChanged();
}

// Takes the address as given, with no validity check. One that is already a chip is not added
// again, but the input is still emptied and the pop-up closed.
void RecipientChipField::choose(const QString& address) {
    if (!m_chips.contains(address)) {
        m_chips.append(address);
        rebuildChips();
        Q_EMIT recipientsChanged();
    }
    clearTextInput(m_input);
    // Last, because emptying the input can refresh the offers through textChanged.
    m_popup->dismiss();
}

void RecipientChipField::setSuggestions(const QStringList& suggestions) {
    // An unchanged list leaves an open pop-up undisturbed.
    if (suggestions == m_suggestions)
        return;
    m_suggestions = suggestions;
    updateOffers();
}

// Expects text that is already translated, as ComposeScreen::showToError() passes it. No value
// hides the line.
void RecipientChipField::setErrorText(const std::optional<QString>& text) {
    m_error->setText(text.value_or(QString()));
    m_error->setVisible(text.has_value());
}

void RecipientChipField::discardChips() {
    // Later: a chip's own delete button may be what asked for this.
    for (QWidget* chip : std::as_const(m_chipViews)) {
        // Deletion waits for the event loop, so the old chips are taken out of the layout and
        // hidden now, or they would show beside the new ones.
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chipViews.clear();
}

// Chip number n goes to layout position n, which pushes the input along: with two chips at 0 and
// 1, the input ends up at 2.
void RecipientChipField::rebuildChips() {
    discardChips();
    for (int index = 0; index < m_chips.size(); ++index) {
        const QString address = m_chips[index];
        // The handler keeps its own copy of the address, which stays valid while removeRecipient()
        // takes the entry out of m_chips.
        QWidget* chip = makeChip(address, m_box, [this, address] { removeRecipient(address); });
        m_flow->insertWidget(index, chip);
        // A child added to a parent that is already visible stays hidden until it is shown.
        chip->show();
        m_chipViews.append(chip);
    }
    updateHint();
    // The offers depend on the current chips as well as on the text, so they are worked out again.
    updateOffers();
    m_box->updateGeometry();
}

void RecipientChipField::updateHint() {
    m_input->setPlaceholderText(translate(
        this, m_chips.isEmpty() ? QStringLiteral("이메일 주소 입력") : QStringLiteral("추가")));
}

void RecipientChipField::updateOffers() {
    // New suggestions or a rebuild can arrive while the user is elsewhere, and must not open the
    // pop-up then.
    if (!m_input->hasFocus()) {
        m_popup->dismiss();
        return;
    }
    m_popup->setOffers(recipientSuggestionOffers(m_input->text(), m_suggestions, m_chips));
}

// Only watches: the events still go on to the box and the input.
bool RecipientChipField::eventFilter(QObject* watched, QEvent* event) {
    // A click on the box's free space is a click into the input.
    if (watched == m_box && event->type() == QEvent::MouseButtonPress)
        m_input->setFocus(Qt::MouseFocusReason);
    if (watched == m_input) {
        if (event->type() == QEvent::FocusOut) {
            // A pop-up menu (the input's own context menu) takes the focus only briefly.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                m_popup->dismiss();
                // Leaving the field turns typed text into chips, so an address needs no Return or
                // separator after it.
                commitInput();
            }
        } else if (event->type() == QEvent::FocusIn) {
            updateOffers();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecipientChipField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show takes the focus. Hiding and showing the field again leaves it where the
    // user put it.
    if (m_autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        m_input->setFocus(Qt::OtherFocusReason);
    }
}

// The placeholder is a plain string translated when set, so it is set again for the new language.
void RecipientChipField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        updateHint();
}

// Searches all descendants of `root` by object name. The field is committed first, so an address
// still being typed is included, and this can add chips and emit recipientsChanged(). An empty
// list can mean no root, no such field or no recipients.
QStringList readRecipientField(const QWidget* root, const QString& key) {
    if (!root)
        return {};
    auto* field = root->findChild<RecipientChipField*>(key);
    if (!field)
        return {};
    field->commitInput();
    return field->recipients();
}

} // namespace brindle
