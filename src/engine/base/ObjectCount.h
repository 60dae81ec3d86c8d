#pragma once

#include <cstddef>

namespace Engine {

/// How many objects (`Object`) are in memory: made and not yet freed. A destroyed object whose memory is still owned
/// counts. A figure for finding leaks: the count back at the same point of a loop should not grow.
size_t LiveObjectCount() noexcept;

} // namespace Engine
