/*
 * Rethrows the captured exception inside a local try so that the catch clauses can sort it by
 * type: a cancellation ends silently, anything else is logged.
 */
#include "engine/base/ErrorBoundary.h"

#include "engine/base/CancellationSource.h"
#include "engine/base/Log.h"

#include <stdexcept>

namespace Engine {

void ReportException(std::string_view where, std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& exception) {
        Log::Error("Error", "{}: {}", where, exception.what());
    } catch (...) {
        Log::Error("Error", "{}: unknown exception", where);
    }
}

} // namespace Engine
