#pragma once

#include <QAbstractButton>

namespace brindle {

// A 28 by 28 tap target around a small check box. A click only reports: the checked
// look follows the state the view is given.
class MailCheckbox : public QAbstractButton {
    Q_OBJECT

public:
    explicit MailCheckbox(const QString& key, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};

} // namespace brindle
