/*
 * Translates the texts that are set, in its own copy of the decoration; unset ones stay unset.
 */
#include "core/input_decoration.h"

#include "core/translate.h"

InputDecoration translateInputDecoration(const QWidget* context, InputDecoration decoration) {
    for (auto* text :
         {&decoration.label, &decoration.hint, &decoration.helper, &decoration.error}) {
        if (*text)
            *text = translate(context, **text);
    }
    return decoration;
}
