#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

namespace brindle {

// The app's light theme: colours, the type family with its fallbacks, and the style
// sheet of the root view.
class AppTheme {
public:
    static QColor accent() { return QColor(0x2F, 0x6D, 0xF6); }
    static QColor error() { return QColor(0xE2, 0x4A, 0x4A); }
    static QColor pageBackground() { return QColor(0xF6, 0xF7, 0xFB); }
    static QColor divider() { return QColor(0xDD, 0xE6, 0xF2); }

    // Pretendard first, then the Windows fonts for Japanese and Chinese, then this
    // platform's CJK font, so that every script finds glyphs.
    static QStringList fontFamilies();
    // Registers the bundled Pretendard weights once per process.
    static void installFonts();
    static QFont font();
    static QPalette palette();
    static QString styleSheet();

    // Gives the application and the root view the theme.
    static void apply(QWidget* root);
};

} // namespace brindle
