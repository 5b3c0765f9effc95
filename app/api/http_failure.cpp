#include "api/http_failure.h"

HttpFailure::HttpFailure(Kind kind, const QString& detail)
    : std::runtime_error(detail.toStdString())
    , kind_(kind) {}
