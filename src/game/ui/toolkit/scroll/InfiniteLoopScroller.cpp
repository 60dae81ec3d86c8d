/*
 * Pages a ring of five containers sideways and reuses them for an endless run of data indices.
 * Initialize assigns the indices and asks the owner to fill each slot. Move slides the containers
 * by one page, and when the tweens complete Reorganise carries the outgoing container to the far
 * side and asks for one refill. Containers and indices are rotated together, so a slot number
 * means the same page in both.
 */
#include "game/ui/toolkit/scroll/InfiniteLoopScroller.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(InfiniteLoopScroller);

float InfiniteLoopScroller::PageWidth() const
{
    if (_scrollRect)
        return _scrollRect->GetRect().width;
    return static_cast<float>(Engine::UI::Canvas::Screen().windowWidth);
}

void InfiniteLoopScroller::OnCreate()
{
    _scrollWidth = PageWidth();
}

void InfiniteLoopScroller::Initialize(int centerIndex)
{
    // The slide and the jump both use this cached width, so a later change of size is picked up
    // only by another Initialize.
    _scrollWidth = PageWidth();
    _centerIndex = centerIndex;
    // Centre 10 gives the slots 8, 9, 10, 11 and 12; centre 0 starts at -2, so the owner must be
    // ready for negative indices.
    for (int slot = 0; slot < SlotCount; ++slot)
        _containerIndices[static_cast<size_t>(slot)] = centerIndex + slot - CenterSlot;
    for (int slot = 0; slot < SlotCount; ++slot)
        OnContainerWillShow.Raise(slot, _containerIndices[static_cast<size_t>(slot)]);
}

Engine::Ref<Engine::UI::RectTransform> InfiniteLoopScroller::GetContainer(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(_containers.size()))
        return {};
    return _containers[static_cast<size_t>(slot)];
}

void InfiniteLoopScroller::Move(int direction)
{
    // Any other number of containers is refused, since Reorganise takes the front and back ones
    // and jumps them by exactly five pages.
    if (_isAnimating || _containers.size() != SlotCount)
        return;
    _isAnimating = true;
    const auto sequence = Engine::Tweens::NewSequence();
    for (const auto& container : _containers)
        if (container) {
            const glm::vec3 from = container->GetNode().LocalPosition();
            // Direction 1 lowers x, so the next page comes in from the right.
            const auto move = Engine::Tweens::LocalMoveX(
                container->GetNode(), from.x - _scrollWidth * static_cast<float>(direction), _animationDuration);
            move->SetEase(_easeType);
            sequence->Join(move);
        }
    Engine::Ref<InfiniteLoopScroller> self(this);
    sequence->OnComplete(*this, [self, direction]() {
        if (self)
            self->Reorganise(direction);
    });
}

void InfiniteLoopScroller::Reorganise(int direction)
{
    const auto jump = [this](const Engine::Ref<Engine::UI::RectTransform>& container, float pages) {
        if (!container)
            return;
        glm::vec3 position = container->GetNode().LocalPosition();
        position.x += _scrollWidth * pages;
        container->GetNode().SetLocalPosition(position);
    };
    if (direction > 0) {
        ++_centerIndex;
        // The front container has slid to one page left of slot 0, so five pages to the right put
        // it at slot 4. If the centre went from 10 to 11, it is refilled with index 13.
        jump(_containers.front(), SlotCount);
        std::rotate(_containers.begin(), _containers.begin() + 1, _containers.end());
        std::rotate(_containerIndices.begin(), _containerIndices.begin() + 1, _containerIndices.end());
        _containerIndices[SlotCount - 1] = _centerIndex + CenterSlot;
        OnContainerWillShow.Raise(SlotCount - 1, _containerIndices[SlotCount - 1]);
    } else {
        --_centerIndex;
        jump(_containers.back(), -SlotCount);
        // Rotating through reverse iterators shifts to the right: the last element becomes the
        // first and the others move up one slot.
        std::rotate(_containers.rbegin(), _containers.rbegin() + 1, _containers.rend());
        std::rotate(_containerIndices.rbegin(), _containerIndices.rbegin() + 1, _containerIndices.rend());
        _containerIndices[0] = _centerIndex - CenterSlot;
        OnContainerWillShow.Raise(0, _containerIndices[0]);
    }
    // Cleared before the event, so a handler of OnTransitionComplete can start the next move at
    // once.
    _isAnimating = false;
    OnTransitionComplete.Raise();
}

} // namespace Morvane::Template
