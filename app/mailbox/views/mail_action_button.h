#pragma once

#include <QAbstractButton>

namespace brindle {

// A small text action of the mail toolbars, its Korean label shown in the display
// language, with an optional dropdown chevron. Disabled, it is a lighter grey and inert.
class MailActionButton : public QAbstractButton {
    Q_OBJECT

public:
    MailActionButton(const QString& label, bool chevron, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString shownLabel() const;

    QString m_label;
    bool m_chevron;
};

} // namespace brindle
