/*
 * Lays out a one-line row with a folder glyph, a text input and two icon buttons, and reports the
 * user's choice through signals. Return in the input and a click on the add button both lead to
 * submit(), which emits the text unless the row is busy. Cancel empties the input before it emits.
 * Nothing here ends the busy state: whoever calls setBusy(true) must also call setBusy(false).
 */
#include "mailbox/views/new_mailbox_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "ui/circular_progress_indicator.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

// The style sheet in iconButton() uses a radius of 15px, half of this size, so the hover
// background is a circle. Change the two together.
constexpr int kButtonSize = 30;

QToolButton* iconButton(Glyph glyph, const char* key, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setAutoRaise(true);
    button->setIcon(iconFor(glyph, KitStyle::secondaryText()));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:15px;}"
                                         "QToolButton:hover{background:#E3ECFA;}"));
    return button;
}

} // namespace

// Members are initialised in the order the class declares them, so m_add already exists when
// m_progress takes it as its parent. Declaring m_progress before m_add would hand it an
// uninitialised pointer.
NewMailboxField::NewMailboxField(QWidget* parent)
    : QWidget(parent)
    , m_input(new QLineEdit(this))
    , m_add(iconButton(Glyph::confirm, "sidebar-new-folder-add", this))
    , m_progress(new CircularProgressIndicator(m_add))
    , m_cancel(iconButton(Glyph::close, "sidebar-new-folder-cancel", this)) {
    setObjectName(QStringLiteral("sidebar-new-folder"));
    m_input->setObjectName(QStringLiteral("sidebar-new-folder-input"));
    m_input->setMaxLength(kMaxLength);
    m_input->setMinimumHeight(34);
    keepInputDecorationTranslated(m_input, {.hint = QStringLiteral("새 메일함")},
                                  [input = m_input](const InputDecoration& decoration) {
                                      input->setPlaceholderText(
                                          decoration.hint.value_or(QString()));
                                  });
    m_progress->setFixedSize(16, 16);
    // The ring is a child of the button and in no layout, so it is centred by hand: (30 - 16) / 2
    // puts it 7 px from the left and top edges.
    m_progress->move((kButtonSize - 16) / 2, (kButtonSize - 16) / 2);
    m_progress->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 2, 6, 2);
    layout->setSpacing(6);
    layout->addWidget(new GlyphView(Glyph::folder, 20, KitStyle::secondaryText(), this));
    layout->addWidget(m_input, 1);
    layout->addWidget(m_add);
    layout->addWidget(m_cancel);

    connect(m_input, &QLineEdit::returnPressed, this, &NewMailboxField::submit);
    connect(m_add, &QToolButton::clicked, this, &NewMailboxField::submit);
    connect(m_cancel, &QToolButton::clicked, this, [this] {
        // Cleared before the signal, so a slot that reads the input already finds it empty.
        m_input->clear();
        Q_EMIT cancelled();
    });
    retranslate();
}

// The typed text is left alone, so it is still there when the row is enabled again.
void NewMailboxField::setBusy(bool busy) {
    m_busy = busy;
    m_input->setEnabled(!busy);
    m_add->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    // The ring takes the icon's place.
    m_add->setIcon(busy ? QIcon() : iconFor(Glyph::confirm, KitStyle::secondaryText()));
    m_progress->setVisible(busy);
}

void NewMailboxField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void NewMailboxField::retranslate() {
    m_add->setToolTip(translate(this, QStringLiteral("추가")));
    m_cancel->setToolTip(translate(this, QStringLiteral("취소")));
}

void NewMailboxField::submit() {
    // The text goes out untrimmed and may be empty, so the receiver has to deal with blank names.
    if (!m_busy)
        Q_EMIT submitted(m_input->text());
}

} // namespace brindle
