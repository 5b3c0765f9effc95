#pragma once

#include <chrono>

#include "ui/floating_notice.h"

class QLabel;

namespace brindle {

// A message local to a view, shown for 4 s in a dark bar at the bottom of the window;
// a new message replaces the one shown. The text is shown as given, as plain text:
// callers translate their fixed texts.
class SnackBar : public FloatingNotice {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTime{4000};

    // The snack bar of the context's window, made on first use.
    static SnackBar* of(QWidget* context);
    static void showMessage(QWidget* context, const QString& text,
                            std::chrono::milliseconds duration = kDefaultTime);

    explicit SnackBar(QWidget* host);

    void showText(const QString& text, std::chrono::milliseconds duration = kDefaultTime);
    QString text() const;

private:
    QLabel* m_text;
};

} // namespace brindle
