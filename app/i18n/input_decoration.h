#pragma once

#include <functional>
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

// Gives `apply` the field's decoration translated for the field now, and again each time
// the field's locale changes (the display language), for as long as the field lives.
// The decoration holds the Korean texts.
void keepInputDecorationTranslated(QWidget* field, InputDecoration decoration,
                                   std::function<void(const InputDecoration&)> apply);

} // namespace brindle
