#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "ui/floating_notice.h"

class QPushButton;

namespace brindle {

class TranslatedText;
class GlyphView;

// The app's toast of a failure or a success notice near the bottom of the window: 3 s,
// or 6 s when it offers "실행 취소". A new toast replaces the one shown and starts its
// time anew. It knows nothing of where its texts come from: the controller's binding
// feeds it.
class ToastView : public FloatingNotice {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kNoticeTime{3000};
    static constexpr std::chrono::milliseconds kUndoTime{6000};

    explicit ToastView(QWidget* host);

    // `message` is a Korean source text, shown in the display language. With `undo`,
    // the toast offers it; `onClose` runs when the toast's time runs out, not when it
    // is replaced, dismissed or undone.
    void showNotice(const QString& message, bool isError, std::function<void()> undo = {},
                    std::function<void()> onClose = {});

    // Follows the app's status texts: shows the error, else the notice, once per
    // setting of a text, after the current event; then `clearTexts` empties both, so
    // the same text set again later shows again. The undo is offered only with a
    // notice and while `undoAvailable`; `dropUndoOffer` runs when such a toast times out.
    void follow(const std::optional<QString>& error, const std::optional<QString>& notice,
                bool undoAvailable, std::function<void()> undo, std::function<void()> dropUndoOffer,
                std::function<void()> clearTexts);

    QString message() const;
    bool isError() const { return m_isError; }
    bool offersUndo() const { return isShowing() && m_undo; }

protected:
    void timeUp() override;
    void changeEvent(QEvent* event) override;

private:
    void undo();
    void endWith(std::function<void()> action);

    GlyphView* m_icon;
    TranslatedText* m_text;
    QPushButton* m_undoButton;
    std::function<void()> m_undo;
    std::function<void()> m_onClose;
    std::optional<QString> m_lastFollowed;
    bool m_isError = false;
};

} // namespace brindle
