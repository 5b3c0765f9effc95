#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace brindle {

// The texts around a text field: its label, hint (placeholder), helper and error texts.
// Text fields take their decorations through translateInputDecoration.
struct InputDecoration {
    std::optional<QString> label;
    std::optional<QString> hint;
    std::optional<QString> helper;
    std::optional<QString> error;
    bool dense = false;
    bool filled = false;

    bool operator==(const InputDecoration&) const = default;
};

// A copy whose texts are translated for the context; absent texts stay absent.
InputDecoration translateInputDecoration(const QWidget* context, InputDecoration decoration);

} // namespace brindle
