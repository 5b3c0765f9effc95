/*
 * Shows a Korean text in the widget's language, cut to a line limit. A new text or locale goes
 * through retranslate, which renews the stored translation and then calls layOut; a new size,
 * font, overflow or limit needs only layOut. As layOut may give the label a shortened text, later
 * layouts start from the stored translation.
 */
#include "i18n/translated_text.h"

#include <cmath>

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

#include "i18n/translate.h"

namespace brindle {

TranslatedText::TranslatedText(const QString& korean, QWidget* parent)
    : QLabel(parent)
    , m_korean(korean) {
    // Server and user texts may pass through here too: never read them as markup.
    setTextFormat(Qt::PlainText);
    retranslate();
}

void TranslatedText::setKoreanText(const QString& korean) {
    if (korean == m_korean)
        return;
    m_korean = korean;
    retranslate();
}

void TranslatedText::setOverflow(Overflow overflow) {
    m_overflow = overflow;
    layOut();
}

// A negative limit counts as 0. With 0 the word wrap stays as it was.
void TranslatedText::setMaxLines(int lines) {
    m_maxLines = std::max(0, lines);
    if (m_maxLines > 0)
        setWordWrap(m_maxLines > 1);
    layOut();
}

QSize TranslatedText::sizeHint() const {
    const QSize shown = QLabel::sizeHint();
    if (m_maxLines != 1 || m_overflow == Overflow::visible)
        return shown;
    // Asks for the whole text, not the cut one, so a layout never shrinks it step by step.
    const QMargins margins = contentsMargins();
    // Rounded up, because an advance of 80.2 given only 80 pixels would be cut; it asks for 81.
    const int text =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_translated)));
    const int full = text + margins.left() + margins.right() + 2 * margin();
    return {std::max(shown.width(), full), shown.height()};
}

QSize TranslatedText::minimumSizeHint() const {
    if (m_overflow != Overflow::ellipsis)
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
    m_translated = translate(this, m_korean);
    layOut();
}

void TranslatedText::layOut() {
    const int width = contentsRect().width();
    // Without a width there is nothing to fit to, so the whole text is set; resizeEvent lays it
    // out again later.
    if (m_overflow == Overflow::visible || m_maxLines == 0 || width <= 0) {
        setText(m_translated);
        return;
    }
    QTextLayout layout(m_translated, font());
    QTextOption option;
    option.setWrapMode(m_maxLines == 1 ? QTextOption::NoWrap
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    for (int line = 0; line < m_maxLines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(width);
        const int start = textLine.textStart();
        // Lines before the last are joined without a break, and the label's own word wrap divides
        // them again.
        if (line + 1 < m_maxLines) {
            shown += QStringView(m_translated).mid(start, textLine.textLength());
            continue;
        }
        // Takes everything left, not just what fits on this line, or elidedText would see no
        // overflow and add no ellipsis. With a limit of 2 and a first line of 12 characters, this
        // is the text from position 12 on.
        const QString rest = m_translated.mid(start);
        shown += m_overflow == Overflow::ellipsis
                     ? QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width)
                     : rest.left(textLine.textLength());
    }
    layout.endLayout();
    setText(shown);
}

} // namespace brindle
