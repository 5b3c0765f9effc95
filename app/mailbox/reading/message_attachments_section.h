#pragma once

#include <QList>
#include <QWidget>

#include "mailbox/model/mail_attachment_info.h"

class QToolButton;
class QVBoxLayout;

namespace brindle {

class TranslatedText;

// One attachment: its kind, name and size, and a save button while its content is here.
// A tap on an image opens the preview.
class MessageAttachmentTile : public QWidget {
    Q_OBJECT

public:
    MessageAttachmentTile(QList<MailAttachmentInfo> attachments, int index,
                          QWidget* parent = nullptr);

    QToolButton* saveButton() const { return m_save; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<MailAttachmentInfo> m_attachments;
    int m_index;
    QToolButton* m_save;
};

// The attachments under a message's body: a count, then a bordered list of tiles.
class MessageAttachmentsSection : public QWidget {
    Q_OBJECT

public:
    explicit MessageAttachmentsSection(QWidget* parent = nullptr);

    void setAttachments(const QList<MailAttachmentInfo>& attachments);
    QList<MessageAttachmentTile*> tiles() const;

private:
    TranslatedText* m_title;
    QWidget* m_list;
    QVBoxLayout* m_rows;
};

} // namespace brindle
