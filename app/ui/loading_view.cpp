/*
 * Builds a page whose only content is a progress ring, held in the middle by equal stretches above
 * and below it.
 */
#include "ui/loading_view.h"

#include <QVBoxLayout>

#include "ui/circular_progress_indicator.h"

namespace brindle {

LoadingView::LoadingView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loading"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new CircularProgressIndicator(this), 0, Qt::AlignCenter);
    layout->addStretch();
}

} // namespace brindle
