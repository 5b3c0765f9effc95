#include "compose/editor/rich_text_edit.h"

#include <QImage>
#include <QMimeData>
#include <QResizeEvent>

namespace brindle {

RichTextEdit::RichTextEdit(QWidget* parent)
    : QTextEdit(parent) {
    setAcceptRichText(true);
}

QVariant RichTextEdit::loadResource(int type, const QUrl& name) {
    QVariant answer = m_loader ? m_loader(type, name) : QVariant();
    if (type != QTextDocument::ImageResource)
        return answer.isNull() ? QVariant(QString()) : answer;
    // No answer, or a null image, and Qt reads the name as a file itself.
    if (answer.isNull() || qvariant_cast<QImage>(answer).isNull()) {
        static const QImage blank = [] {
            QImage image(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            return image;
        }();
        return blank;
    }
    return answer;
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || source->hasHtml() || source->hasText();
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    if (m_paste)
        m_paste(*source);
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const {
    return m_copy ? m_copy(textCursor()) : QTextEdit::createMimeDataFromSelection();
}

void RichTextEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // Also called for the viewport's own resizes, when a scroll bar comes or goes.
    if (viewport()->width() != m_viewportWidth) {
        m_viewportWidth = viewport()->width();
        Q_EMIT viewportWidthChanged(m_viewportWidth);
    }
}

} // namespace brindle
