#include "ui/app_theme.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QWidget>

namespace brindle {

QStringList AppTheme::fontFamilies() {
    return {
        QStringLiteral("Pretendard"),         QStringLiteral("Yu Gothic UI"),
        QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Segoe UI"),
        QStringLiteral("Noto Sans CJK JP"),   QStringLiteral("Noto Sans CJK SC"),
    };
}

void AppTheme::installFonts() {
    static const bool installed = [] {
        for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold"}) {
            const QString file = QStringLiteral(":/fonts/Pretendard-%1.otf").arg(weight);
            if (QFontDatabase::addApplicationFont(file) < 0)
                qWarning().noquote() << "Font installation failed: " << file;
        }
        return true;
    }();
    (void)installed;
}

QFont AppTheme::font() {
    QFont font(fontFamilies().first());
    font.setFamilies(fontFamilies());
    font.setPixelSize(14);
    return font;
}

QPalette AppTheme::palette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, pageBackground());
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, accent());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent());
    return palette;
}

QString AppTheme::styleSheet() {
    return QStringLiteral(R"(
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox {
    background: #FFFFFF;
    border: 1px solid %1;
    border-radius: 8px;
    padding: 6px 10px;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus {
    border-color: %2;
}
QPushButton {
    border: 1px solid %1;
    border-radius: 8px;
    padding: 8px 16px;
    background: #FFFFFF;
}
QPushButton[primary="true"] {
    background: %2;
    border-color: %2;
    color: #FFFFFF;
}
QFrame[divider="true"] {
    background: %1;
}
)")
        .arg(divider().name(), accent().name());
}

void AppTheme::apply(QWidget* root) {
    installFonts();
    QApplication::setFont(font());
    QApplication::setPalette(palette());
    root->setAutoFillBackground(true);
    root->setStyleSheet(styleSheet());
}

} // namespace brindle
