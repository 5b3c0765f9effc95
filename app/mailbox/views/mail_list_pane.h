#pragma once

#include <QWidget>

class QStackedWidget;

namespace brindle {

class MailBulkActionBar;
class MailListEmptyView;
class MailListHeader;
class MailListPager;
class MailListRows;
class MailListSkeleton;

// The current folder's list: its header, the bulk actions, sort and page size, the
// rows of the loaded page and the pager. It keeps no state: it follows the mailbox.
class MailListPane : public QWidget {
    Q_OBJECT

public:
    // The header takes the page size from this width in the compact layout.
    static constexpr int kHeaderPageSizeWidth = 400;

    explicit MailListPane(QWidget* parent = nullptr);

    // On in the narrow layout.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    MailListHeader* header() const { return m_header; }
    MailBulkActionBar* bulkActionBar() const { return m_bulk; }
    MailListRows* rows() const { return m_rows; }
    MailListPager* pager() const { return m_pager; }
    // The shown content: the skeleton, the empty view or the rows.
    QWidget* content() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void placeControls();

    MailListHeader* m_header;
    MailBulkActionBar* m_bulk;
    QStackedWidget* m_content;
    MailListSkeleton* m_skeleton;
    MailListEmptyView* m_empty;
    MailListRows* m_rows;
    MailListPager* m_pager;
    bool m_compact = false;
    bool m_followed = false;
    // The folder and page shown, to start a new one at the top.
    QString m_shownFolder;
    int m_shownPage = 0;
};

} // namespace brindle
