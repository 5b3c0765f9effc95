#pragma once

#include <optional>

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QCheckBox;

namespace brindle {

// Confirms a rule that keeps moving a sender's mail into a folder, and asks whether the
// mail already received moves too. Its texts are shown as written.
class ContinueMoveDialog : public QWidget {
    Q_OBJECT

public:
    ContinueMoveDialog(const QString& senderAddress, const QString& folderName,
                       QWidget* parent = nullptr);

    // Shows the dialog over `context`'s window: none when cancelled (or closed by a click
    // beside it), else whether the mail already received moves too.
    static QCoro::Task<std::optional<bool>> ask(QWidget* context, QString senderAddress,
                                                QString folderName);

    bool moveExisting() const;
    void setMoveExisting(bool on);

Q_SIGNALS:
    void answered(std::optional<bool> result);

private:
    QCheckBox* m_check;
};

} // namespace brindle
