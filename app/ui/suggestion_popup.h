#pragma once

#include <QIcon>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace brindle {

// A floating list of offers under a line edit that keeps the focus: Up and Down move
// the highlight (the first row at first), a click chooses a row. The owner decides what
// Enter does and calls `submit` for the highlighted row. Offers are shown as plain text.
class SuggestionPopup : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 260;
    static constexpr int kMaxWidth = 360;
    static constexpr int kMaxHeight = 220;

    SuggestionPopup(QLineEdit* anchor, const QIcon& rowIcon);

    // Shows the offers (hidden when there are none).
    void setOffers(const QStringList& offers);
    QStringList offers() const { return m_offers; }
    // The highlighted offer while the list is shown, else empty.
    QString highlighted() const;
    // Chooses the highlighted offer, when the list shows one.
    void submit();
    void dismiss();

Q_SIGNALS:
    void chosen(const QString& offer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLineEdit* m_anchor;
    QListWidget* m_list;
    QIcon m_icon;
    QStringList m_offers;
};

} // namespace brindle
