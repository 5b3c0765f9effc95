#pragma once

#include <functional>

#include <QToolButton>
#include <QWidget>

namespace brindle {

class TranslatedText;

// The label above a field: small, semi-bold, dark grey.
class AuthFieldLabel : public QWidget {
    Q_OBJECT

public:
    explicit AuthFieldLabel(const QString& korean, QWidget* parent = nullptr);

    TranslatedText* label() const { return m_label; }

private:
    TranslatedText* m_label;
};

// The small clear button at the end of a field; its tooltip is shown as written.
class AuthFieldClearButton : public QToolButton {
    Q_OBJECT

public:
    AuthFieldClearButton(const QString& tooltip, std::function<void()> action,
                         QWidget* parent = nullptr);
};

// A grey label above its child, both as wide as the group.
class AuthFieldGroup : public QWidget {
    Q_OBJECT

public:
    AuthFieldGroup(const QString& korean, QWidget* child, QWidget* parent = nullptr);
};

// A form row: the label with an optional trailing view beside it, the child below and,
// when given, a grey helper text of at most two lines under the child.
class AuthFormSection : public QWidget {
    Q_OBJECT

public:
    AuthFormSection(const QString& korean, QWidget* child, QWidget* trailing = nullptr,
                    const QString& helperKorean = {}, QWidget* parent = nullptr);
};

// The notice shown while a mailbox is being made: a bold title over its description.
class MailboxCreationNotice : public QWidget {
    Q_OBJECT

public:
    MailboxCreationNotice(const QString& titleKorean, const QString& descriptionKorean,
                          QWidget* parent = nullptr);
};

} // namespace brindle
