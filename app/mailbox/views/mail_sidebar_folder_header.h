#pragma once

#include <QWidget>

class QToolButton;

namespace brindle {

class GlyphView;
class TranslatedText;

// "내 메일함" over the custom folders: pressing it opens or closes the group; its "+"
// asks for a new folder.
class MailSidebarFolderHeader : public QWidget {
    Q_OBJECT

public:
    explicit MailSidebarFolderHeader(QWidget* parent = nullptr);

    // The count shows when above 0.
    void setCustomFolderCount(int count);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

Q_SIGNALS:
    void toggleRequested();
    void addRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    TranslatedText* m_title;
    TranslatedText* m_count;
    GlyphView* m_chevron;
    QToolButton* m_add;
    bool m_expanded = true;
};

} // namespace brindle
