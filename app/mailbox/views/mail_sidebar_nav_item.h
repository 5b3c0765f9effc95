#pragma once

#include <QAbstractButton>

#include "ui/icon.h"

namespace brindle {

class HoverAnimation;

// An entry of the sidebar: its icon and, outside the rail, its label (a Korean source
// text; the tooltip in the rail). Over the pointer it rises a little and casts a
// shadow; the selected entry sits on the pale blue ground.
class MailSidebarNavItem : public QAbstractButton {
    Q_OBJECT

public:
    MailSidebarNavItem(Glyph glyph, const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isRail() const { return m_rail; }
    void setRail(bool rail);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHovered() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Glyph m_glyph;
    QString m_label;
    HoverAnimation* m_hover;
    bool m_rail = false;
    bool m_selected = false;
};

} // namespace brindle
