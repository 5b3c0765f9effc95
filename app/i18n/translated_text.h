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

    QString koreanText() const { return korean_; }
    void setKoreanText(const QString& korean);

    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow overflow);
    // 0 for no limit.
    int maxLines() const { return maxLines_; }
    void setMaxLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void layOut();

    QString korean_;
    QString translated_;
    Overflow overflow_ = Overflow::clip;
    int maxLines_ = 0;
};

} // namespace brindle
