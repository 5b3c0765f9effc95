#pragma once

#include <QWidget>

namespace brindle {

// The notice shown while a mailbox is being made: a bold title over its description.
class MailboxCreationNotice : public QWidget {
    Q_OBJECT

public:
    MailboxCreationNotice(const QString& titleKorean, const QString& descriptionKorean,
                          QWidget* parent = nullptr);
};

} // namespace brindle
