#pragma once

#include <QWidget>

class QSvgRenderer;

namespace brindle {

// The picture of the brand pane, drawn from the app's vector asset inside its box: at
// most 560 wide, scaled to fit with its aspect ratio kept, centred and clipped. A
// picture that cannot be read leaves the box empty.
class LoginVisual : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 560;
    static constexpr char kAsset[] = ":/assets/images/brindle-login-visual.svg";

    explicit LoginVisual(QWidget* parent = nullptr);

    // The visual's height for the height the brand pane has: 0.47 of it, kept to 250
    // to 440.
    static int heightFor(int paneHeight);
    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_renderer;
};

} // namespace brindle
