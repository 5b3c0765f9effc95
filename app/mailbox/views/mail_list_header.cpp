/*
 * A fixed-height strip of labels inside a row that scrolls sideways, filled from the mailbox
 * state. follow() stores the folder and the unread count, then hands over to retranslate(), which
 * turns them into text. A locale change runs retranslate() again from those stored values, so it
 * needs no mailbox. The trailing controls exist from the start, and setCompact() shows or hides
 * them.
 */
#include "mailbox/views/mail_list_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "i18n/translate.h"
#include "mailbox/state/mailbox_state.h"
#include "mailbox/views/mail_folder_display_name.h"
#include "mailbox/views/mail_list_controls.h"
#include "mailbox/views/mail_sideways_row.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

namespace {

// The plain text format keeps QLabel from reading markup in what it is given, so a folder name
// such as "<b>" shows as typed. The colour goes in through the palette's WindowText role.
QLabel* plainLabel(const char* key, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

MailListHeader::MailListHeader(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mail-list-header"));
    setFixedHeight(54);
    auto* outer = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the row's widgets off the pixel line where paintEvent() draws
    // the divider.
    outer->setContentsMargins(0, 0, 0, 1);
    m_scroll = new MailSidewaysRow(this);
    outer->addWidget(m_scroll);
    QWidget* row = m_scroll->row();
    QHBoxLayout* layout = m_scroll->rowLayout();
    layout->setContentsMargins(18, 0, 12, 0);
    m_title = plainLabel("mail-list-folder-title", KitStyle::font(18, QFont::DemiBold),
                         KitStyle::text(), row);
    m_total =
        plainLabel("mail-list-total", KitStyle::font(14, QFont::DemiBold), AppTheme::accent(), row);
    m_totalAgain =
        plainLabel("mail-list-total-again", KitStyle::font(14), KitStyle::mutedText(), row);
    m_unread = plainLabel("mail-list-unread", KitStyle::font(14), KitStyle::mutedText(), row);
    layout->addWidget(m_title);
    layout->addSpacing(6);
    layout->addWidget(m_total);
    layout->addSpacing(4);
    layout->addWidget(m_totalAgain);
    layout->addSpacing(14);
    layout->addWidget(m_unread);
    layout->addStretch(1);
    // A widget rather than layout spacing, since spacing could not be hidden along with the
    // controls.
    m_controlsGap = new QWidget(row);
    m_controlsGap->setFixedWidth(6);
    layout->addWidget(m_controlsGap);
    m_controls = new MailListControls(false, true, row);
    layout->addWidget(m_controls);
    setCompact(false, false);
}

void MailListHeader::setCompact(bool compact, bool pageSizeShown) {
    m_controlsGap->setVisible(compact);
    m_controls->setVisible(compact);
    m_controls->setShowPageSize(pageSizeShown);
}

void MailListHeader::follow(const MailboxState& mailbox) {
    m_folder = mailbox.currentFolder;
    const QString total = QString::number(mailbox.currentFolderTotalCount());
    m_total->setText(total);
    m_totalAgain->setText(QStringLiteral("/ ") + total);
    // Stored before retranslate() below, which builds the label's text from it; at 0 the label is
    // hidden.
    m_unreadCount = mailbox.currentFolderUnreadCount();
    m_unread->setVisible(m_unreadCount > 0);
    retranslate();
    m_controls->follow(mailbox);
}

void MailListHeader::retranslate() {
    m_title->setText(mailFolderDisplayName(this, m_folder));
    // The number is joined on before the lookup, so translate() receives the whole phrase, such as
    // "안읽음 5".
    m_unread->setText(translate(this, QStringLiteral("안읽음 ") + QString::number(m_unreadCount)));
}

void MailListHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
}

void MailListHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::divider());
}

} // namespace brindle
