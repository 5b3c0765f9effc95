#pragma once

#include <QWidget>

namespace brindle {

// The plain page with a centred progress ring, shown while the saved account is
// restored.
class LoadingView : public QWidget {
    Q_OBJECT

public:
    explicit LoadingView(QWidget* parent = nullptr);
};

} // namespace brindle
