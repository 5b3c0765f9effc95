/*
 * Builds the attachment row of the form: a fixed-width label and a dashed button that takes the
 * remaining width. The button's click is passed on as pickRequested, and picking the files is left
 * to whoever connects to it.
 */
#include "compose/views/attachment_picker_area.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/icon.h"
#include "ui/kit_style.h"

namespace brindle {

AttachmentPickerArea::AttachmentPickerArea(QWidget* parent)
    : QWidget(parent) {
    auto* label = new TranslatedText(QStringLiteral("첨부 파일"), this);
    // The same width as ComposeRecipientRow::kLabelWidth, so change both together to keep the
    // columns aligned.
    label->setFixedWidth(88);
    label->setFont(KitStyle::font(14, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::text().name()));

    auto* box = new QPushButton(this);
    box->setObjectName(QStringLiteral("compose-attachment-picker"));
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedHeight(56);
    // The object name limits the style to the box itself; a bare rule would also give the icon and
    // text inside it a border and fill.
    box->setStyleSheet(
        QStringLiteral("#compose-attachment-picker{background:%1;border:1px dashed %2;"
                       "border-radius:10px;}"
                       "#compose-attachment-picker:hover{background:%3;}")
            .arg(KitStyle::hoverFill().name(), KitStyle::outline().darker(115).name(),
                 KitStyle::selectedFill().name()));
    auto* content = new QHBoxLayout(box);
    content->setAlignment(Qt::AlignCenter);
    content->setSpacing(8);
    auto* icon = new QLabel(box);
    icon->setPixmap(
        Icon::pixmap(Glyph::upload, 20, KitStyle::secondaryText(), devicePixelRatioF()));
    auto* text = new TranslatedText(QStringLiteral("파일을 선택해주세요"), box);
    text->setStyleSheet(QStringLiteral("color:%1;").arg(KitStyle::secondaryText().name()));
    for (QWidget* part : {static_cast<QWidget*>(icon), static_cast<QWidget*>(text)}) {
        // The icon and text lie on top of the button. Letting the mouse pass through them keeps a
        // click or hover on them a click or hover of the box.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(part);
    }
    connect(box, &QPushButton::clicked, this, &AttachmentPickerArea::pickRequested);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(label);
    row->addWidget(box, 1);
}

} // namespace brindle
