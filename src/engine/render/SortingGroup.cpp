/*
 * Hands out draw sequence numbers and holds the two generation counters that a group bumps when
 * its order changes.
 */
#include "engine/render/SortingGroup.h"

namespace Engine {

namespace Detail {
uint64_t NextDrawSequence()
{
    static uint64_t next = 0;
    return next++;
}
uint64_t& DrawOrderGeneration()
{
    static uint64_t generation = 0;
    return generation;
}
uint64_t& GroupOrderGeneration()
{
    static uint64_t generation = 0;
    return generation;
}
} // namespace Detail

SortingGroup::SortingGroup()
    : _state(std::make_shared<State>())
{
    _state->sequence = Detail::NextDrawSequence();
}

void SortingGroup::SetOrder(int order)
{
    // Setting the same order again leaves both counters alone, so it causes no re-sort.
    if (order == _state->order)
        return;
    _state->order = order;
    ++Detail::GroupOrderGeneration();
    ++Detail::DrawOrderGeneration();
}

} // namespace Engine
