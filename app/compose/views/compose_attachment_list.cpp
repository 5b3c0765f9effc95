/*
 * Shows the attachments as a wrapping row of chips, rebuilt from scratch on each setAttachments
 * call. The widget keeps no attachment data, just the chips. A delete button emits removeRequested
 * with its index and removes nothing itself, so the owner must change its list and call
 * setAttachments again.
 */
#include "compose/views/compose_attachment_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "base/byte_size.h"
#include "i18n/translate.h"
#include "ui/flow_layout.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

ComposeAttachmentList::ComposeAttachmentList(QWidget* parent)
    : QWidget(parent)
    , m_flow(new FlowLayout(this, 6, 6)) {
    setObjectName(QStringLiteral("compose-attachment-list"));
    m_flow->setContentsMargins(0, 0, 0, 0);
}

QString ComposeAttachmentList::chipLabel(const ComposeAttachment& attachment) {
    return attachment.fileName + QStringLiteral(" · ") + formatByteSize(attachment.content.size());
}

void ComposeAttachmentList::setAttachments(const QList<ComposeAttachment>& attachments) {
    // Later: a chip's own delete button may be what asked for this.
    for (QWidget* chip : std::as_const(m_chips)) {
        // Deletion waits for the event loop, so the old chip is taken out of the layout and hidden
        // first; otherwise it would still show beside the new ones.
        m_flow->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (int index = 0; index < attachments.size(); ++index) {
        auto* chip = new QFrame(this);
        chip->setObjectName(QStringLiteral("compose-attachment-chip"));
        chip->setStyleSheet(
            QStringLiteral("#compose-attachment-chip{background:%1;border:1px solid %2;"
                           "border-radius:14px;}")
                .arg(KitStyle::selectedFill().name(), KitStyle::outline().name()));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(10, 4, 4, 4);
        row->setSpacing(6);
        auto* icon = new QLabel(chip);
        icon->setPixmap(
            Icon::pixmap(Glyph::attachment, 16, KitStyle::secondaryText(), devicePixelRatioF()));
        auto* text = new QLabel(chipLabel(attachments[index]), chip);
        text->setObjectName(QStringLiteral("compose-attachment-chip-text"));
        // A file name comes from outside and may look like markup; as plain text it is shown
        // character by character.
        text->setTextFormat(Qt::PlainText);
        text->setFont(KitStyle::font(13));
        text->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::text().name()));
        auto* remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("compose-attachment-remove"));
        remove->setIcon(iconFor(Glyph::close, KitStyle::mutedText()));
        remove->setIconSize(QSize(14, 14));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setToolTip(translate(this, QStringLiteral("삭제")));
        // The index is captured by value and matches the list just given. After the removal of
        // chip 0 of three, the rebuild numbers the other two 0 and 1, where kept chips would still
        // report 1 and 2.
        connect(remove, &QToolButton::clicked, this,
                [this, index] { Q_EMIT removeRequested(index); });
        row->addWidget(icon);
        row->addWidget(text);
        row->addWidget(remove);
        m_flow->addWidget(chip);
        m_chips.append(chip);
    }
    // The number of chips may have changed the space needed, so the parent layout is told to ask
    // again.
    updateGeometry();
}

} // namespace brindle
