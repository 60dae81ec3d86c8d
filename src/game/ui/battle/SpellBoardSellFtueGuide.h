#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/SpellBoardFtueTargeting.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace Engine::UI {
class RectTransform;
}

namespace Morvane::Template {

class SpellMergeService;
class StatCalculator;
class TutorialFocusFinger;
class UI_SpellBoardSlotView;
class UI_SpellBoardView;
class UserContentUnlockModel;
class UserInGameModel;

/// Shows a new player, while his spell board is full, how to make room: a finger points at a spell to merge, or,
/// when none can be merged, at one to sell, then at the second tap (the same spell again, or its sell button). It
/// works only for the player's first stage tries.
class SpellBoardSellFtueGuide final : public Engine::Component {
public:
    FIELDS(SpellBoardSellFtueGuide, _view, _finger)

    enum class Phase { Idle = 0, Slot = 1, Second = 2 };

    static constexpr int StageTryCountExclusive = 3;

    bool IsEligible() const;
    bool IsBoardFull() const;
    void Evaluate();
    void HandleSlotClicked(const ESpellElement& element, const int32_t& gradeIndex);
    void ClearGuide();

    Phase CurrentPhase() const noexcept { return _phase; }
    std::optional<SpellBoardFtueTargeting::Target> CurrentTarget() const;
    bool IsMergeMode() const noexcept { return _isMergeMode; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HandleSpellChanged(const int& spellIndex) { Evaluate(); }
    void PointAt(const Engine::Ref<Engine::UI::RectTransform>& target);
    void PointAtTargetSlot();
    Engine::Ref<UI_SpellBoardSlotView> TargetSlot() const;
    Engine::Ref<Engine::UI::RectTransform> TargetSellButton() const;
    Engine::Task<> PointAtSellButtonAsync(Engine::CancellationToken token);
    static glm::vec2 GetScreenPos(const Engine::UI::RectTransform& target);
    template <typename Fn> void ForEachSlot(Fn&& fn) const;

    Engine::Ref<UI_SpellBoardView> _view;
    Engine::Ref<TutorialFocusFinger> _finger;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserContentUnlockModel> _contentUnlockModel;
    std::shared_ptr<SpellMergeService> _mergeService;
    std::optional<SpellBoardFtueTargeting> _targeting;
    Phase _phase = Phase::Idle;
    ESpellElement _targetElement = ESpellElement::None;
    int32_t _targetGradeIndex = -1;
    bool _isMergeMode = false;
    std::optional<Engine::CancellationSource> _showCts;
};

} // namespace Morvane::Template
