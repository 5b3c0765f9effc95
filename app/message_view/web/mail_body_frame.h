#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace brindle {

// Holds the body's web view at the content's height, top-anchored, and brings its own
// height there over 180 ms with an ease-out curve, clipping the view meanwhile.
class MailBodyFrame : public QWidget {
    Q_OBJECT
public:
    explicit MailBodyFrame(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    // The height to reach; the content takes it at once.
    void setTargetHeight(int height, bool animated);
    int targetHeight() const { return m_target; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeContent();

    QPointer<QWidget> m_content;
    QVariantAnimation* m_animation;
    int m_target = 0;
};

} // namespace brindle
