#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVariantAnimation;

namespace brindle {

class ComposeState;
class GlyphView;
class OverlayRoute;
class TranslatedText;

// The failure text of one send, none while it runs; the progress dialog follows it.
class SendErrorNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const std::optional<QString>& text() const { return m_text; }
    void setText(const std::optional<QString>& text);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_text;
};

enum class SendProgressMode { single, batch, error };

// What the progress line shows: the done count held within the total, the fraction
// (none without a total) and the percent rounded half away from zero.
struct SendProgressFigures {
    int done = 0;
    std::optional<double> fraction;
    int percent = 0;

    bool operator==(const SendProgressFigures&) const = default;
};

SendProgressFigures sendProgressFigures(int done, int total);
SendProgressMode sendProgressMode(const std::optional<QString>& errorText, int total);

// The modal card of a running send: waiting for the server, the individual send's
// count, or why it failed. It follows the compose state's figures and the notifier.
class SendProgressDialog : public QWidget {
    Q_OBJECT

public:
    SendProgressDialog(ComposeState& state, SendErrorNotifier& notifier, QWidget* parent = nullptr);

    SendProgressMode mode() const { return m_mode; }
    // The height its content asks for at its width, which the dialog eases to.
    int targetHeight() const;
    int shownHeight() const { return m_shownHeight; }
    void place(const QRect& geometry);

Q_SIGNALS:
    // "확인" on the error form.
    void confirmed();
    void shownHeightChanged();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void easeToContentHeight();

    QPointer<ComposeState> m_state;
    QPointer<SendErrorNotifier> m_notifier;
    SendProgressMode m_mode = SendProgressMode::single;
    GlyphView* m_icon;
    TranslatedText* m_title;
    TranslatedText* m_subtitle;
    TranslatedText* m_waitLine;
    QWidget* m_progressSection;
    QWidget* m_countRow;
    QLabel* m_countLine;
    QLabel* m_percent;
    QProgressBar* m_bar;
    QWidget* m_errorSection;
    QFrame* m_errorBox;
    QLabel* m_errorText;
    TranslatedText* m_errorHint;
    QPushButton* m_confirm;
    QVariantAnimation* m_heightAnimation;
    int m_shownHeight = 0;
};

// Opens the dialog over `host` on a dark barrier that a click does not close; back
// closes it only in its error form. Await the route's finished() for its end.
OverlayRoute* openSendProgressDialog(QWidget* host, ComposeState& state,
                                     SendErrorNotifier& notifier);

} // namespace brindle
