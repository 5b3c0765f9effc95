#pragma once

#include <functional>

#include <QWidget>

namespace brindle {

// The "첨부 파일" row of the compose form: its label, and a box that runs the pick.
class AttachmentPickerArea : public QWidget {
    Q_OBJECT

public:
    explicit AttachmentPickerArea(QWidget* parent = nullptr);

Q_SIGNALS:
    void pickRequested();
};

} // namespace brindle
