#pragma once

#include <QWidget>

#include "api/auth_api.h"

class QVBoxLayout;

namespace brindle {

// What the sign-up page shows while the mailbox is made: the notice, then a spinner
// until the first step arrives, then one row per step, checked once done.
class SignUpProgressView : public QWidget {
    Q_OBJECT

public:
    explicit SignUpProgressView(QWidget* parent = nullptr);

    void setSteps(const QList<SignUpProgressStep>& steps);
    int rowCount() const { return static_cast<int>(m_rows.size()); }

private:
    QWidget* buildRow(const SignUpProgressStep& step);

    QWidget* m_waiting;
    QVBoxLayout* m_rowsLayout;
    QList<QWidget*> m_rows;
    QList<SignUpProgressStep> m_shown;
};

} // namespace brindle
