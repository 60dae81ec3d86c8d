#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <vector>

namespace Morvane::Template {

/// A five-page carousel that pages sideways without end: slot 2 is the centre, and after each move the page that
/// left on one side jumps round to the other and is filled anew (`OnContainerWillShow(slot, data index)`). Data
/// indices are unbounded; the owner maps them to its items. Moves asked for during a move are dropped.
class InfiniteLoopScroller final : public Engine::Component {
public:
    FIELDS(InfiniteLoopScroller, _containers, _scrollRect, _animationDuration, _easeType)

    static constexpr int SlotCount = 5;
    static constexpr int CenterSlot = 2;

    Engine::Event<> OnTransitionComplete;
    Engine::Event<int, int> OnContainerWillShow;

    void Initialize(int centerIndex);
    void MoveNext() { Move(1); }
    void MovePrevious() { Move(-1); }
    Engine::Ref<Engine::UI::RectTransform> GetContainer(int slot) const;
    int GetCenterIndex() const noexcept { return _centerIndex; }
    bool IsAnimating() const noexcept { return _isAnimating; }

protected:
    void OnCreate() override;

private:
    void Move(int direction);
    void Reorganise(int direction);
    float PageWidth() const;

    std::vector<Engine::Ref<Engine::UI::RectTransform>> _containers;
    Engine::Ref<Engine::UI::RectTransform> _scrollRect;
    float _animationDuration = 0.5f;
    Engine::Ease _easeType = Engine::Ease::OutCubic;

    bool _isAnimating = false;
    std::array<int, SlotCount> _containerIndices {};
    int _centerIndex = 0;
    float _scrollWidth = 0;
};

} // namespace Morvane::Template
