#pragma once

#include <QLabel>
#include <QString>

namespace brindle {

// A fixed Korean text shown in the display language. It shows plain text only, and
// retranslates in place when its locale changes, so layouts and focus stay as they are.
// Style and alignment are the label's own; overflow and the line limit are set here.
class TranslatedText : public QLabel {
    Q_OBJECT

public:
    enum class Overflow { clip, ellipsis, visible };

    explicit TranslatedText(const QString& korean = {}, QWidget* parent = nullptr);

    QString koreanText() const { return m_korean; }
    void setKoreanText(const QString& korean);

    Overflow overflow() const { return m_overflow; }
    void setOverflow(Overflow overflow);
    // 0 for no limit.
    int maxLines() const { return m_maxLines; }
    void setMaxLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void layOut();

    QString m_korean;
    QString m_translated;
    Overflow m_overflow = Overflow::clip;
    int m_maxLines = 0;
};

} // namespace brindle
