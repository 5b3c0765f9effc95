/*
 * Filters the reported heights and rounds the kept one up to whole pixels, so that 400.4 gives 401
 * and no row is cut.
 */
#include "message_view/web/mail_body_height.h"

#include <algorithm>
#include <cmath>

namespace brindle {

bool MailBodyHeight::apply(double reported) {
    if (!std::isfinite(reported))
        return false;
    const double clamped = std::clamp(reported, kMin, kMax);
    if (std::abs(clamped - m_value) < 1)
        return false;
    m_value = clamped;
    return true;
}

int MailBodyHeight::pixels() const {
    return int(std::ceil(m_value));
}

} // namespace brindle
