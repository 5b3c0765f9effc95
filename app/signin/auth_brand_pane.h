#pragma once

#include <QWidget>

namespace brindle {

class LoginVisual;
class TranslatedText;

// A white pill of the brand pane with one short text.
class AuthBrandChip : public QWidget {
    Q_OBJECT

public:
    explicit AuthBrandChip(const QString& korean, QWidget* parent = nullptr);
};

// The blue half of a wide sign-in page: a diagonal gradient with translucent circles
// and a glow, and over it, centred, the login visual, the chips, the headline and the
// body, scrolling when they do not fit.
class AuthBrandPane : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 560;

    // `key` tells the page's pane apart from the sign-in screen's.
    explicit AuthBrandPane(const QString& key, QWidget* parent = nullptr);

    LoginVisual* visual() const { return m_visual; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LoginVisual* m_visual;
};

} // namespace brindle
