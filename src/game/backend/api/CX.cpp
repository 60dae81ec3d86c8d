/*
 * Gives each row of the call table in CX.h its function body by expanding the table with the two
 * macros below. A generated function turns its request record into JSON, or takes an empty object,
 * and passes it with the row's path and mode to `Send`, which picks the typed or untyped `Post`. A
 * new row therefore needs no further code here.
 */
#include "game/backend/api/CX.h"

#include <type_traits>

namespace CX {
namespace {

template <typename Answer>
Engine::Task<CavrixResponse<Answer>> Send(
    const char* path, Engine::JsonValue body, RequestMode mode, Engine::CancellationToken token)
{
    // Decided at compile time: for a `void` answer the other branch is discarded, so `Post<void>`
    // is never instantiated.
    if constexpr (std::is_void_v<Answer>)
        return CavrixTransport::Post(path, std::move(body), mode, std::move(token));
    else
        return CavrixTransport::Post<Answer>(path, std::move(body), mode, std::move(token));
}

} // namespace

// The generated function is no coroutine. It builds the JSON before it returns the task, so the
// task does not depend on the `request` parameter still being alive.
#define MORVANE_CX_DEFINE(Group, Call, Path, Mode, Request, Answer)                                                    \
    namespace Group {                                                                                                  \
    Engine::Task<CavrixResponse<Answer>> Call(Request request, Engine::CancellationToken token)                        \
    {                                                                                                                  \
        return Send<Answer>(Path, Engine::JsonValue::From(request), RequestMode::Mode, std::move(token));              \
    }                                                                                                                  \
    }
// Sends an empty JSON object as the body.
#define MORVANE_CX_DEFINE_EMPTY(Group, Call, Path, Mode, Answer)                                                       \
    namespace Group {                                                                                                  \
    Engine::Task<CavrixResponse<Answer>> Call(Engine::CancellationToken token)                                         \
    {                                                                                                                  \
        return Send<Answer>(Path, Engine::JsonValue::Object(), RequestMode::Mode, std::move(token));                   \
    }                                                                                                                  \
    }

// Return and parameter types must match those of the declaring macros in the header, or the
// compiler sees different functions.
MORVANE_CX_CALLS(MORVANE_CX_DEFINE, MORVANE_CX_DEFINE_EMPTY)

} // namespace CX
