/*
 * Keeps the texts around a field in the field's language. keepInputDecorationTranslated attaches
 * an event filter that holds the Korean decoration and passes a translated copy to the callback,
 * once at the start and again on each locale change.
 */
#include "i18n/input_decoration.h"

#include <QEvent>
#include <QWidget>

#include "i18n/translate.h"

namespace brindle {

namespace {

// Lives as a child of the field and hears its locale changes.
class DecorationTranslator : public QObject {
public:
    DecorationTranslator(QWidget* field, InputDecoration decoration,
                         std::function<void(const InputDecoration&)> apply)
        : QObject(field)
        , m_field(field)
        , m_decoration(std::move(decoration))
        , m_apply(std::move(apply)) {
        field->installEventFilter(this);
        // Runs the callback before keepInputDecorationTranslated returns, so whatever it uses must
        // be ready by then.
        retranslate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && event->type() == QEvent::LocaleChange)
            retranslate();
        return false;
    }

private:
    // Starts from the Korean texts each time, as the table is searched by Korean and could not
    // translate a translation.
    void retranslate() { m_apply(translateInputDecoration(m_field, m_decoration)); }

    QWidget* m_field;
    InputDecoration m_decoration;
    std::function<void(const InputDecoration&)> m_apply;
};

} // namespace

InputDecoration translateInputDecoration(const QWidget* context, InputDecoration decoration) {
    for (auto* text :
         {&decoration.label, &decoration.hint, &decoration.helper, &decoration.error}) {
        if (*text)
            *text = translate(context, **text);
    }
    return decoration;
}

void keepInputDecorationTranslated(QWidget* field, InputDecoration decoration,
                                   std::function<void(const InputDecoration&)> apply) {
    // The field is the parent and deletes the translator.
    new DecorationTranslator(field, std::move(decoration), std::move(apply));
}

} // namespace brindle
