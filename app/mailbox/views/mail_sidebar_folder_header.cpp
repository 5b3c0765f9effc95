/*
 * Lays out the title, count, chevron and add button in one row and turns pointer and key input
 * into two requests. The widget never opens or closes the group itself: it emits toggleRequested,
 * and the chevron turns only when setExpanded is called from outside. A locale change refreshes
 * the button's tooltip.
 */
#include "mailbox/views/mail_sidebar_folder_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

MailSidebarFolderHeader::MailSidebarFolderHeader(QWidget* parent)
    : QWidget(parent)
    , m_title(new TranslatedText(QStringLiteral("내 메일함"), this))
    , m_count(new TranslatedText(QString(), this))
    , m_chevron(new GlyphView(Glyph::expandLess, 18, KitStyle::mutedText(), this))
    , m_add(new QToolButton(this)) {
    setObjectName(QStringLiteral("sidebar-folder-header"));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the header for the keys below, while a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(36);
    m_title->setFont(KitStyle::font(13, QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::secondaryText().name()));
    m_count->setObjectName(QStringLiteral("sidebar-folder-header-count"));
    m_count->setFont(KitStyle::font(12, QFont::Medium));
    m_count->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::mutedText().name()));
    m_add->setObjectName(QStringLiteral("sidebar-add-folder"));
    m_add->setAutoRaise(true);
    m_add->setIcon(iconFor(Glyph::add, KitStyle::secondaryText()));
    m_add->setIconSize(QSize(18, 18));
    m_add->setFixedSize(28, 28);
    m_add->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:14px;}"
                                        "QToolButton:hover{background:#E3ECFA;}"));
    connect(m_add, &QToolButton::clicked, this, &MailSidebarFolderHeader::addRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 8, 0);
    layout->setSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_count);
    layout->addWidget(m_chevron);
    // The stretch keeps title, count and chevron together and pushes the add button to the
    // trailing edge.
    layout->addStretch();
    layout->addWidget(m_add);
    // Hides the count until a number above 0 arrives.
    setCustomFolderCount(0);
    retranslate();
}

void MailSidebarFolderHeader::setCustomFolderCount(int count) {
    m_count->setKoreanText(count > 0 ? QString::number(count) : QString());
    m_count->setVisible(count > 0);
}

// Stores the state and picks the matching glyph without emitting anything, so calling it in answer
// to toggleRequested cannot loop.
void MailSidebarFolderHeader::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_chevron->setGlyph(expanded ? Glyph::expandLess : Glyph::expandMore);
}

void MailSidebarFolderHeader::mousePressEvent(QMouseEvent* event) {
    // Taken here, so that the press does not reach a drawer's barrier behind.
    event->accept();
}

void MailSidebarFolderHeader::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the header before the release asks for nothing, as with an
    // ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT toggleRequested();
}

void MailSidebarFolderHeader::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT toggleRequested();
        return;
    }
    // Keys not handled here go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

void MailSidebarFolderHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MailSidebarFolderHeader::retranslate() {
    m_add->setToolTip(translate(this, QStringLiteral("새 메일함 추가")));
}

} // namespace brindle
