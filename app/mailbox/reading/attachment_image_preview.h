#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include "mailbox/model/mail_attachment_info.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace brindle {

// The image attachments of a message over the whole window, one at a time, fitted and
// zoomable, with stepping between them.
class AttachmentImagePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNarrowBelow = 720;

    AttachmentImagePreview(QList<MailAttachmentInfo> images, int startIndex,
                           QWidget* parent = nullptr);

    int currentIndex() const { return m_index; }
    // Applied only within the list.
    void step(int delta);
    QString counterText() const;
    qreal zoom() const { return m_zoom; }

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showCurrent();
    void placeControls();
    QRectF imageRect() const;

    QList<MailAttachmentInfo> m_images;
    int m_index;
    QImage m_image;
    qreal m_zoom = 1;
    QWidget* m_bar;
    QLabel* m_name;
    QLabel* m_details;
    QToolButton* m_previous;
    QToolButton* m_next;
};

} // namespace brindle
