#include "api/http_failure.h"

namespace brindle {

HttpFailure::HttpFailure(Kind kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , m_kind(kind) {}

} // namespace brindle
