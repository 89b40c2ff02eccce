/*
 * Joins the two texts of a caught failure into one string and logs it as an error against the
 * context object.
 */
#include "engine/core/Guard.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportGuardFailure(std::string_view failed, std::string_view reason, const Object* context)
{
    std::string message;
    message.reserve(failed.size() + reason.size());
    message.append(failed).append(reason);
    Log::Error(message, context);
}

}  // namespace engine::detail
