#include "signin/auth_brand_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/app_theme.h"
#include "ui/glyph_view.h"
#include "ui/kit_style.h"

namespace brindle {

AuthBrandHeader::AuthBrandHeader(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("auth-brand-header"));
    setAccessibleName(QStringLiteral("Brindle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlyphView(Glyph::mail, 24, AppTheme::accent(), this));
    // The product name is not translated.
    auto* name = new QLabel(QStringLiteral("Brindle"), this);
    name->setTextFormat(Qt::PlainText);
    name->setFont(KitStyle::font(20, QFont::ExtraBold));
    name->setStyleSheet(QStringLiteral("color: #2F6DF6; background: transparent;"));
    row->addWidget(name);
    row->addStretch();
}

} // namespace brindle
