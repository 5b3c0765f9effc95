#pragma once

#include <QList>
#include <QWidget>

#include "compose/model/compose_data.h"

namespace brindle {

class FlowLayout;

// The wrapping strip of attachment chips: name · size and a delete button each.
class ComposeAttachmentList : public QWidget {
    Q_OBJECT

public:
    explicit ComposeAttachmentList(QWidget* parent = nullptr);

    void setAttachments(const QList<ComposeAttachment>& attachments);
    int count() const { return static_cast<int>(m_chips.size()); }

    // The chip's text: the name, " · " and the size.
    static QString chipLabel(const ComposeAttachment& attachment);

Q_SIGNALS:
    // The index in the list last given.
    void removeRequested(int index);

private:
    FlowLayout* m_flow;
    QList<QWidget*> m_chips;
};

} // namespace brindle
