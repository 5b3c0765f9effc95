/*
 * Lays out the subject label and input in one row with an error line beneath, and decides whether
 * the subject is filled in. The error line's own visibility is the only record of the error state,
 * which validate() writes and hasError() reads.
 */
#include "compose/views/compose_subject_field.h"

#include <QGridLayout>
#include <QLineEdit>

#include "i18n/input_decoration.h"
#include "i18n/translated_text.h"
#include "ui/app_theme.h"
#include "ui/kit_style.h"

namespace brindle {

ComposeSubjectField::ComposeSubjectField(QWidget* parent)
    : QWidget(parent)
    , m_label(new TranslatedText(QStringLiteral("제목"), this))
    , m_input(new QLineEdit(this))
    , m_error(new TranslatedText(QStringLiteral("제목을 입력해주세요."), this)) {
    setObjectName(QStringLiteral("compose-subject"));
    m_label->setFixedWidth(kLabelWidth);
    m_label->setFont(KitStyle::font(14, QFont::DemiBold));
    m_input->setObjectName(QStringLiteral("compose-subject-field"));
    m_input->setMinimumHeight(40);
    keepInputDecorationTranslated(m_input, {.hint = QStringLiteral("제목을 입력하세요")},
                                  [input = m_input](const InputDecoration& decoration) {
                                      input->setPlaceholderText(
                                          decoration.hint.value_or(QString()));
                                  });
    // The error sits in the second column of the second grid row, so it lines up with the input
    // and not the label.
    m_error->setObjectName(QStringLiteral("compose-subject-error"));
    m_error->setFont(KitStyle::font(12));
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, AppTheme::error());
    m_error->setPalette(red);
    m_error->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_label, 0, 0, Qt::AlignVCenter);
    layout->addWidget(m_input, 0, 1);
    layout->addWidget(m_error, 1, 1);
}

// A subject of spaces alone counts as blank. Passing also clears an error left by an earlier call.
bool ComposeSubjectField::validate() {
    const bool valid = !m_input->text().trimmed().isEmpty();
    showError(!valid);
    return valid;
}

// isHidden() reads the line's own flag, whereas isVisible() would also be false while a parent is
// not shown.
bool ComposeSubjectField::hasError() const {
    return !m_error->isHidden();
}

void ComposeSubjectField::showError(bool shown) {
    m_error->setVisible(shown);
    m_input->setProperty("invalid", shown);
}

} // namespace brindle
