#pragma once

#include <QColor>
#include <QPushButton>

namespace brindle {

class CircularProgressIndicator;

// The full-width action button of a form page: a bold Korean label shown in the display
// language, or a small white progress ring in its place while busy.
class AuthBusyButton : public QPushButton {
    Q_OBJECT

public:
    AuthBusyButton(const QString& korean, int height, QWidget* parent = nullptr);

    QString koreanText() const { return m_korean; }
    void setKoreanText(const QString& korean);
    bool isBusy() const;
    void setBusy(bool busy);
    CircularProgressIndicator* progress() const { return m_progress; }
    // The fill while enabled and while disabled; the brand blues until set.
    void setColours(const QColor& fill, const QColor& disabledFill);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString m_korean;
    CircularProgressIndicator* m_progress;
};

} // namespace brindle
