#pragma once

#include <optional>

#include <QWidget>

#include "base/json.h"
#include "mailbox/views/mail_usage.h"

class QPushButton;
class QStackedLayout;

namespace brindle {

class MailUsageBar;
class TranslatedText;

// The sidebar's foot: the assistant card, full or compact, and the mailbox usage with
// its bar.
class MailSidebarUsageCard : public QWidget {
    Q_OBJECT

public:
    explicit MailSidebarUsageCard(QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    void setUsage(const MailUsage& usage);
    // The `aiAssist` settings, or none.
    void setAssistantSettings(const std::optional<Json>& settings);

    // The relay address when the assistant is on and has one.
    static std::optional<QString> relayAddress(const std::optional<Json>& settings);

Q_SIGNALS:
    void openAssistantRequested();

private:
    QWidget* buildCompactCard();
    QWidget* buildFullCard();

    QWidget* m_compactCard;
    QWidget* m_fullCard;
    TranslatedText* m_status;
    TranslatedText* m_usageText;
    MailUsageBar* m_bar;
    bool m_compact = false;
};

// A pill filled from the leading side to the percent in green; the full bar writes the
// percent over its middle, or "집계 중" without one.
class MailUsageBar : public QWidget {
    Q_OBJECT

public:
    explicit MailUsageBar(QWidget* parent = nullptr);

    void setCompact(bool compact);
    void setPercent(std::optional<int> percent);
    std::optional<int> percent() const { return m_percent; }
    // What the full bar writes ("" when compact) and in which colour.
    QString label() const;
    QColor labelColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> m_percent;
    bool m_compact = false;
};

} // namespace brindle
