/*
 * Makes ICU load its data up front and turns a failure status into an exception.
 */
#include "root/date_formatting.h"

#include <stdexcept>
#include <string>

#include <unicode/uclean.h>
#include <unicode/utypes.h>

namespace brindle {

void initializeDateFormatting() {
    // ICU calls do nothing when handed a failure code, so the status has to start as success.
    UErrorCode status = U_ZERO_ERROR;
    u_init(&status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("locale data unavailable: ") + u_errorName(status));
}

} // namespace brindle
