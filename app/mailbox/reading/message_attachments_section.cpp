/*
 * Lists a message's attachments as tiles under a title with their count. setAttachments() throws
 * away the old rows and builds new ones. Each tile holds the whole list and its own index: saving
 * needs only the one entry, while a tap on an image passes both on, so the preview can step
 * through the other images.
 */
#include "mailbox/reading/message_attachments_section.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/detached_task.h"
#include "i18n/translate.h"
#include "i18n/translated_text.h"
#include "mailbox/reading/attachment_actions.h"
#include "mailbox/reading/message_texts.h"
#include "ui/glyph_view.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

// The index must lie within the list. The entry is read from m_attachments, as the parameter has
// been moved from; copies of a QList share their data, so a list in each tile costs little.
MessageAttachmentTile::MessageAttachmentTile(QList<MailAttachmentInfo> attachments, int index,
                                             QWidget* parent)
    : QWidget(parent)
    , m_attachments(std::move(attachments))
    , m_index(index)
    , m_save(new QToolButton(this)) {
    setObjectName(QStringLiteral("message-attachment-tile"));
    const MailAttachmentInfo& attachment = m_attachments.at(index);
    const bool previewable = isPreviewableAttachment(attachment);
    auto* icon = new GlyphView(previewable ? Glyph::image : Glyph::attachment, 24,
                               KitStyle::secondaryText(), this);
    icon->setFixedSize(24, 24);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("message-attachment-name"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(KitStyle::font(14, QFont::Medium));
    name->setStyleSheet(QStringLiteral("color: #1F2937;"));
    // The ignored width lets a long file name be cut instead of pushing the save button out; the
    // tooltip has it in full.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(attachment.fileName);
    name->setToolTip(attachment.fileName);
    auto* size = new QLabel(formatByteSize(attachment.sizeBytes), this);
    size->setObjectName(QStringLiteral("message-attachment-size"));
    size->setTextFormat(Qt::PlainText);
    size->setFont(KitStyle::font(12));
    size->setStyleSheet(QStringLiteral("color: #71819A;"));

    m_save->setObjectName(QStringLiteral("message-attachment-save"));
    m_save->setIcon(iconFor(Glyph::download));
    m_save->setIconSize(QSize(20, 20));
    m_save->setAutoRaise(true);
    m_save->setToolTip(translate(this, QStringLiteral("첨부파일 저장")));
    // The same test as at the start of saveAttachment(), which would return without a dialog.
    m_save->setEnabled(hasAttachmentContent(attachment));
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QToolButton::clicked, this, [this] {
        startDetached(saveAttachment(this, m_attachments.at(m_index)),
                      QStringLiteral("Attachment save"));
    });
    if (previewable)
        setCursor(Qt::PointingHandCursor);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(size);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 10, 10);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addWidget(m_save);
}

// Acts on release within the tile, so a press dragged off it is dropped. The save button takes its
// own clicks, and they do not open the preview.
void MessageAttachmentTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
        isPreviewableAttachment(m_attachments.at(m_index)))
        showAttachmentPreview(this, m_attachments, m_index);
}

MessageAttachmentsSection::MessageAttachmentsSection(QWidget* parent)
    : QWidget(parent)
    , m_title(new TranslatedText(QString(), this))
    , m_list(new QWidget(this))
    , m_rows(new QVBoxLayout(m_list)) {
    setObjectName(QStringLiteral("message-attachments"));
    m_title->setObjectName(QStringLiteral("message-attachments-title"));
    m_title->setFont(KitStyle::font(15, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: #1F2937;"));
    m_list->setObjectName(QStringLiteral("message-attachments-list"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(
        QStringLiteral("#message-attachments-list { background: white; border: 1px solid #DDE6F2;"
                       " border-radius: 8px; }"));
    m_rows->setContentsMargins(1, 1, 1, 1);
    m_rows->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addWidget(m_list);
}

// An empty list gives a count of 0 and no rows; the section does not hide itself.
void MessageAttachmentsSection::setAttachments(const QList<MailAttachmentInfo>& attachments) {
    m_title->setKoreanText(QStringLiteral("첨부 ") + QString::number(attachments.size()) +
                           QStringLiteral("개"));
    // takeAt() only takes the item out of the layout, so widget and item are both deleted here.
    // The tiles go at once, not through the event loop, so this must not be called from within a
    // tile's own handler. A save already under way goes on without its tile, with its own copy of
    // the attachment.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < attachments.size(); ++i) {
        // A line goes before each tile but the first: three attachments give five rows.
        if (i > 0) {
            auto* line = new QWidget(m_list);
            line->setFixedHeight(1);
            line->setAttribute(Qt::WA_StyledBackground);
            line->setStyleSheet(QStringLiteral("background: #E5EBF3;"));
            m_rows->addWidget(line);
        }
        m_rows->addWidget(new MessageAttachmentTile(attachments, i, m_list));
    }
}

QList<MessageAttachmentTile*> MessageAttachmentsSection::tiles() const {
    return m_list->findChildren<MessageAttachmentTile*>();
}

} // namespace brindle
