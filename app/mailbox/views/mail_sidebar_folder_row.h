#pragma once

#include <QAbstractButton>

#include "mailbox/model/mail_folder.h"

class QToolButton;

namespace brindle {

class CircularProgressIndicator;

// One folder of the sidebar: its icon, its name and its count, or the icon alone in the
// rail. A deletable row offers "메일함 삭제" from its menu button, a right click and the
// Delete key, except while its deletion runs.
class MailSidebarFolderRow : public QAbstractButton {
    Q_OBJECT

public:
    explicit MailSidebarFolderRow(QWidget* parent = nullptr);

    void setFolder(const MailFolder& folder);
    const MailFolder& folder() const { return m_folder; }
    void setRail(bool rail);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setDeletable(bool deletable);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // The delete action is offered: deletable and not busy.
    bool offersDelete() const { return m_deletable && !m_busy; }

    // As drawn: the name, the count ("" for none) and the count's colour.
    QString shownName() const;
    QString shownCount() const;
    QColor countColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void follow();
    void placeTrailing();
    void openMenuAt(const QPoint& globalPosition);

    MailFolder m_folder;
    QToolButton* m_menuButton;
    CircularProgressIndicator* m_progress;
    bool m_rail = false;
    bool m_selected = false;
    bool m_deletable = false;
    bool m_busy = false;
    bool m_hovered = false;
};

} // namespace brindle
