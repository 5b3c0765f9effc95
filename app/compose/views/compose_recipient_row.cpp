/*
 * Keeps one row of addresses as editable text beside a list of checked ones. Typed text becomes
 * addresses when editing finishes or when readRecipientField asks for them, and the cleaned list
 * is then written back into the field. Until that commit, recipients() returns the previous list.
 */
#include "compose/views/compose_recipient_row.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

#include "base/email_address.h"
#include "i18n/input_decoration.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

QStringList validAddresses(const QStringList& candidates) {
    QStringList valid;
    for (const QString& candidate : candidates) {
        // Normalised before the duplicate check, so " Ann" and "ann" forms of one address are kept
        // once, in the order first seen.
        const QString address = candidate.trimmed().toLower();
        if (isValidEmailAddress(address) && !valid.contains(address))
            valid.append(address);
    }
    return valid;
}

} // namespace

ComposeRecipientRow::ComposeRecipientRow(const QString& label, const QStringList& initial,
                                         bool autofocus, QWidget* parent)
    : QWidget(parent)
    , m_input(new QLineEdit(this))
    , m_error(new TranslatedText(QString(), this))
    , m_trailingSlot(new QWidget(this))
    , m_recipients(validAddresses(initial))
    , m_autofocus(autofocus) {
    auto* name = new TranslatedText(label, this);
    name->setFixedWidth(kLabelWidth);
    name->setFont(KitStyle::font(14, QFont::DemiBold));
    m_input->setMinimumHeight(40);
    // The hint is set through a callback, so a new translation can replace the placeholder later.
    keepInputDecorationTranslated(m_input, {.hint = QStringLiteral("이메일 주소 입력")},
                                  [input = m_input](const InputDecoration& decoration) {
                                      input->setPlaceholderText(
                                          decoration.hint.value_or(QString()));
                                  });
    m_error->setFont(KitStyle::font(12));
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, AppTheme::error());
    m_error->setPalette(red);
    m_error->hide();
    // Hidden until setTrailing fills it. Its layout must exist by then, because setTrailing adds
    // to it without a check.
    m_trailingSlot->hide();
    (new QHBoxLayout(m_trailingSlot))->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(name, 0, 0, Qt::AlignVCenter);
    layout->addWidget(m_input, 0, 1);
    layout->addWidget(m_error, 1, 1);
    layout->addWidget(m_trailingSlot, 2, 1);
    connect(m_input, &QLineEdit::editingFinished, this, &ComposeRecipientRow::commitInput);
    showRecipients();
}

void ComposeRecipientRow::setTrailing(QWidget* trailing) {
    trailing->setParent(m_trailingSlot);
    m_trailingSlot->layout()->addWidget(trailing);
    m_trailingSlot->show();
}

// Takes the untranslated Korean text. No value hides the line, whereas an empty string would leave
// it visible but blank.
void ComposeRecipientRow::setErrorText(const std::optional<QString>& korean) {
    m_errorKorean = korean;
    m_error->setKoreanText(korean.value_or(QString()));
    m_error->setVisible(korean.has_value());
}

void ComposeRecipientRow::commitInput() {
    // The field's text is the whole truth: the list is replaced, not extended, so an address
    // deleted from the text is gone from the list too.
    m_recipients = validAddresses(splitRecipientAddresses(m_input->text()));
    showRecipients();
}

void ComposeRecipientRow::showRecipients() {
    const QString shown = m_recipients.join(QStringLiteral(", "));
    // Setting equal text again would still move the cursor to the end and clear the undo history.
    if (m_input->text() != shown)
        m_input->setText(shown);
}

void ComposeRecipientRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus is taken on the first show only, so showing the window again doesn't pull the cursor
    // out of another field.
    if (!m_autofocus || m_focusedOnce)
        return;
    m_focusedOnce = true;
    // Deferred to the next turn of the event loop, when the show has been handled. With the input
    // as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_input, [input = m_input] { input->setFocus(Qt::OtherFocusReason); });
}

QStringList readRecipientField(ComposeRecipientRow* row) {
    if (!row)
        return {};
    // The user may act while the cursor is still in the field, before editingFinished has fired;
    // committing here picks up that last text.
    row->commitInput();
    return row->recipients();
}

} // namespace brindle
