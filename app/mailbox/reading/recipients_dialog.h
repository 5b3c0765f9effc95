#pragma once

#include <QStringList>
#include <QWidget>

namespace brindle {

// Every recipient of a message, To, then Cc, then Bcc, in a sheet from the bottom.
class RecipientsDialog : public QWidget {
    Q_OBJECT

public:
    explicit RecipientsDialog(const QStringList& addresses, QWidget* parent = nullptr);

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Opens the sheet over the context's window; it closes on its button, outside or back.
void showRecipientsDialog(QWidget* context, const QStringList& addresses);

} // namespace brindle
