#pragma once

#include <QWidget>

namespace brindle {

class TranslatedText;

// The product's mark and, unless icon-only, its name in extra-bold accent type. Read
// out as "Brindle" whatever it shows.
class AppLogo : public QWidget {
    Q_OBJECT

public:
    AppLogo(int imageSize, int textSize, int gap, QWidget* parent = nullptr);

    void setIconOnly(bool iconOnly);
    bool isIconOnly() const { return m_iconOnly; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TranslatedText* m_name;
    int m_imageSize;
    int m_gap;
    bool m_iconOnly = false;
};

} // namespace brindle
