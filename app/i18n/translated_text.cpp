#include "i18n/translated_text.h"

#include <cmath>

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

#include "i18n/translate.h"

namespace brindle {

TranslatedText::TranslatedText(const QString& korean, QWidget* parent)
    : QLabel(parent)
    , korean_(korean) {
    // Server and user texts may pass through here too: never read them as markup.
    setTextFormat(Qt::PlainText);
    retranslate();
}

void TranslatedText::setKoreanText(const QString& korean) {
    if (korean == korean_)
        return;
    korean_ = korean;
    retranslate();
}

void TranslatedText::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    layOut();
}

void TranslatedText::setMaxLines(int lines) {
    maxLines_ = std::max(0, lines);
    if (maxLines_ > 0)
        setWordWrap(maxLines_ > 1);
    layOut();
}

QSize TranslatedText::sizeHint() const {
    const QSize shown = QLabel::sizeHint();
    if (maxLines_ != 1 || overflow_ == Overflow::visible)
        return shown;
    // Asks for the whole text, not the cut one, so a layout never shrinks it step by step.
    const QMargins margins = contentsMargins();
    const int text =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(translated_)));
    const int full = text + margins.left() + margins.right() + 2 * margin();
    return {std::max(shown.width(), full), shown.height()};
}

QSize TranslatedText::minimumSizeHint() const {
    if (overflow_ != Overflow::ellipsis)
        return QLabel::minimumSizeHint();
    // An eliding text may shrink down to its ellipsis.
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

void TranslatedText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        retranslate();
    else if (event->type() == QEvent::FontChange)
        layOut();
}

void TranslatedText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    layOut();
}

void TranslatedText::retranslate() {
    translated_ = translate(this, korean_);
    layOut();
}

void TranslatedText::layOut() {
    const int width = contentsRect().width();
    if (overflow_ == Overflow::visible || maxLines_ == 0 || width <= 0) {
        setText(translated_);
        return;
    }
    QTextLayout layout(translated_, font());
    QTextOption option;
    option.setWrapMode(maxLines_ == 1 ? QTextOption::NoWrap
                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    for (int line = 0; line < maxLines_; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(width);
        const int start = textLine.textStart();
        if (line + 1 < maxLines_) {
            shown += QStringView(translated_).mid(start, textLine.textLength());
            continue;
        }
        const QString rest = translated_.mid(start);
        shown += overflow_ == Overflow::ellipsis
                     ? QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width)
                     : rest.left(textLine.textLength());
    }
    layout.endLayout();
    setText(shown);
}

} // namespace brindle
