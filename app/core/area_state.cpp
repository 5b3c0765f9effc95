/*
 * Gives each area state its defaults: sign-out changes nothing, and dispose cuts every connection
 * to changed().
 */
#include "core/area_state.h"

namespace brindle {

AreaState::AreaState(AppController& controller)
    : m_controller(controller) {}

AreaState::~AreaState() = default;

void AreaState::notify() {
    Q_EMIT changed();
}

void AreaState::resetForSignOut() {}

void AreaState::dispose() {
    disconnect(this, &AreaState::changed, nullptr, nullptr);
}

} // namespace brindle
