#pragma once

#include <QAbstractButton>

#include "ui/icon.h"

class QVariantAnimation;

namespace brindle {

// A page number of the list's pager. The current page has a light accent border and a
// bold accent number; changes of look ease over 160 ms. The current page and a
// disabled one ignore clicks.
class MailListPagerPage : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kAnimationMs = 160;

    MailListPagerPage(int page, QWidget* parent = nullptr);

    int page() const { return m_page; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    // The pager shrinks its whole row to fit; pages draw at its scale.
    void setScale(qreal scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    int m_page;
    bool m_current = false;
    qreal m_scale = 1;
    // 0 as another page, 1 as the current one.
    qreal m_t = 0;
    QVariantAnimation* m_look;
};

// The pager's previous or next arrow: a 32 by 32 target with an 18 glyph; its label is
// the tooltip.
class MailListPagerArrow : public QAbstractButton {
    Q_OBJECT

public:
    MailListPagerArrow(const QString& label, Glyph glyph, QWidget* parent = nullptr);

    void setScale(qreal scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_label;
    Glyph m_glyph;
    qreal m_scale = 1;
};

} // namespace brindle
