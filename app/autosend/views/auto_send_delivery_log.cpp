#include "autosend/views/auto_send_delivery_log.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "autosend/views/auto_send_log_table.h"
#include "autosend/views/auto_send_section_card.h"
#include "i18n/input_decoration.h"
#include "i18n/translate.h"
#include "ui/dropdown_menu_field.h"
#include "ui/page_navigator.h"
#include "ui/popover_card.h"

namespace brindle {

InputDecoration autoSendInputDecoration(std::optional<QString> hint) {
    InputDecoration decoration;
    decoration.hint = std::move(hint);
    decoration.dense = true;
    decoration.filled = true;
    return decoration;
}

AutoSendDeliveryLog::AutoSendDeliveryLog(QWidget* parent)
    : QWidget(parent)
    , m_search(new QLineEdit)
    , m_pageSizeField(new DropdownMenuField)
    , m_table(new AutoSendLogTable)
    , m_navigator(new PageNavigator) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(10);
    m_search->setObjectName(QStringLiteral("auto-send-log-search"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(DropdownMenuField::kFieldHeight);
    keepInputDecorationTranslated(
        m_search, autoSendInputDecoration(QStringLiteral("받는 사람 또는 제목 검색")),
        [search = m_search](const InputDecoration& decoration) {
            search->setPlaceholderText(decoration.hint.value_or(QString()));
        });
    controls->addWidget(m_search, 1);

    m_pageSizeField->setAutomationKey(QStringLiteral("auto-send-log-page-size"));
    m_pageSizeField->setDecoration(autoSendInputDecoration());
    m_pageSizeField->setFieldWidth(120);
    QList<DropdownMenuOption> sizes;
    for (const int size : {10, 50, 100})
        sizes.append({size, translate(this, QStringLiteral("%1개씩").arg(size))});
    m_pageSizeField->setOptions(sizes);
    m_pageSizeField->setValue(m_pageSize);
    m_pageSizeField->setOnChanged([this](const QVariant& value) {
        setPageSize(value.toInt());
        Q_EMIT pageSizeChosen(m_pageSize);
    });
    controls->addWidget(m_pageSizeField);
    column->addLayout(controls);
    column->addWidget(m_table);
    column->addWidget(m_navigator);

    auto* card = new AutoSendSectionCard(
        QStringLiteral("발송 로그"),
        QStringLiteral("발송대기중인 대상과 실제 발송 처리 결과를 함께 표시합니다."), body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    layout->addStretch();

    connect(m_search, &QLineEdit::textChanged, this, [this] { setPage(1); });
    connect(m_navigator, &PageNavigator::pageChosen, this, &AutoSendDeliveryLog::setPage);
    rebuild();
}

void AutoSendDeliveryLog::setRows(QList<Json> rows) {
    m_rows = std::move(rows);
    rebuild();
}

void AutoSendDeliveryLog::setPageSize(int size) {
    m_pageSize = size;
    m_page = 1;
    m_pageSizeField->setValue(size);
    rebuild();
}

void AutoSendDeliveryLog::setPage(int page) {
    m_page = page;
    rebuild();
}

void AutoSendDeliveryLog::rebuild() {
    m_shown = pageOfDeliveryLog(m_rows, m_search->text(), m_page, m_pageSize);
    m_table->setRows(m_shown.rows, m_shown.emptyText);
    m_navigator->setPages(m_shown.page, m_shown.pageCount);
}

} // namespace brindle
