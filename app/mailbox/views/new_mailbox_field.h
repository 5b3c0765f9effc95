#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace brindle {

class CircularProgressIndicator;

// The row that names a new custom folder: the input, "추가" and "취소". While busy the
// input and both buttons are off and "추가" turns.
class NewMailboxField : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 80;

    explicit NewMailboxField(QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    // The input's text as typed.
    void submitted(const QString& text);
    // The input is empty again.
    void cancelled();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void submit();

    QLineEdit* m_input;
    QToolButton* m_add;
    CircularProgressIndicator* m_progress;
    QToolButton* m_cancel;
    bool m_busy = false;
};

} // namespace brindle
