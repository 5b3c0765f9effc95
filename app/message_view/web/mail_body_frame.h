#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// Holds the body's web view at the content's height, top-anchored, and brings its own
// height there over 180 ms with an ease-out curve, clipping the view meanwhile.
// The view is never taller than a graphics texture may be: a taller body gets a view of
// that height, which follows the part of the frame on screen while the page inside is
// scrolled to match, so that the scroll area around still moves the whole message.
class MailBodyFrame : public QWidget {
    Q_OBJECT
public:
    // The tallest view in device pixels; common graphics drivers allow 8192 or more.
    static constexpr int kMaxContentDevicePixels = 8192;

    explicit MailBodyFrame(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    // The height to reach; the content takes it at once, as far as it may.
    void setTargetHeight(int height, bool animated);
    int targetHeight() const { return m_target; }
    // Where the page is scrolled to: the content sits that far down the frame, so that
    // each part of the page keeps its place in the frame.
    void setContentOffset(int y);
    int contentOffset() const { return m_offset; }
    int maxContentHeight() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    // The part on screen has left the content: the page should scroll to `y`, and its
    // new position come back through setContentOffset.
    void scrollWanted(int y);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight() const;
    // The frame's part inside every ancestor, in its own coordinates.
    QRect visiblePart() const;
    void watchAncestors();
    void follow();
    void placeContent();

    QPointer<QWidget> m_content;
    QVariantAnimation* m_animation;
    QList<QPointer<QWidget>> m_ancestors;
    int m_target = 0;
    int m_offset = 0;
    int m_wanted = 0;
};

} // namespace brindle
