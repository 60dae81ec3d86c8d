#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

/// Sorts several drawables as one within their layer: the group takes its place among the others by its order (and
/// when it was made), and its members sort by their own orders inside it, so two characters of parts never
/// interleave. Members share the group's state, so it may go before them; changing the order re-sorts the frame.
/// Window's thread only.
class SortingGroup {
public:
    SortingGroup();
    void SetOrder(int order);
    int Order() const { return _state->order; }

private:
    friend class Drawable;
    friend class DrawList;
    struct State {
        int order = 0;
        uint64_t sequence = 0;
    };
    std::shared_ptr<State> _state;
};

namespace Detail {
/// One count for attach order and group creation, so both share one notion of "submitted earlier".
uint64_t NextDrawSequence();
/// Bumped by every change that affects draw order; a draw list re-sorts when it has moved.
uint64_t& DrawOrderGeneration();
/// Bumped whenever a group's order changes, so that a draw list reads its groups' orders again only then.
uint64_t& GroupOrderGeneration();
} // namespace Detail

} // namespace Engine
