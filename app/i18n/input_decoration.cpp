#include "i18n/input_decoration.h"

#include "i18n/translate.h"

namespace brindle {

InputDecoration translateInputDecoration(const QWidget* context, InputDecoration decoration) {
    for (auto* text :
         {&decoration.label, &decoration.hint, &decoration.helper, &decoration.error}) {
        if (*text)
            *text = translate(context, **text);
    }
    return decoration;
}

} // namespace brindle
