#pragma once

#include <functional>

#include <QMargins>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace brindle {

class CircularProgressIndicator;
class GlyphView;
class TranslatedButton;
class TranslatedText;

// The compose window's title bar: its title, "임시 저장", the send button with the
// running send's count, and close. Below 720 wide it is the low, tight bar.
class ComposeWindowFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNarrowBelow = 720;
    static constexpr int kNarrowHeight = 45;
    static constexpr int kWideHeight = 54;

    ComposeWindowFrame(bool editingDraft, std::function<void()> onSend,
                       std::function<void()> onSave, std::function<void()> onClose,
                       QWidget* parent = nullptr);

    // A running send disables every button; the send button shows its count.
    void setSending(bool sending, int sendDone, int sendTotal);
    // A running save disables the buttons too, without the send's look.
    void setBusy(bool busy);
    bool isNarrow() const;
    // Left and right insets of the bar, which the form below lines up with.
    QMargins sideInsets() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitToWidth();

    TranslatedText* m_title;
    TranslatedButton* m_save;
    QPushButton* m_send;
    GlyphView* m_sendIcon;
    CircularProgressIndicator* m_spinner;
    QLabel* m_sendLabel;
    QToolButton* m_close;
    bool m_sending = false;
    bool m_busy = false;
    int m_sendDone = 0;
    int m_sendTotal = 0;
};

} // namespace brindle
