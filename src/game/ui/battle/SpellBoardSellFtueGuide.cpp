/*
 * Runs a two-step finger guide on a full spell board. Evaluate picks the target and enters the
 * Slot phase; a tap on that slot moves to Second, where the finger stays on the slot for a merge
 * or goes to the sell button for a sale. Spell changes run Evaluate again, which may keep the
 * step, choose another target or end the guide. The target fields have meaning only while the
 * phase is not Idle.
 */
#include "game/ui/battle/SpellBoardSellFtueGuide.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tutorial/TutorialFocusFinger.h"
#include "game/ui/battle/UI_SpellBoardLineView.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "game/ui/battle/UI_SpellBoardView.h"

namespace Morvane::Template {
REGISTER_COMPONENT(SpellBoardSellFtueGuide);

void SpellBoardSellFtueGuide::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _statCalculator = services.Get<StatCalculator>();
    if (const auto data = services.Get<UserDataManager>()) {
        _userInGameModel = data->UserInGameModel();
        _contentUnlockModel = data->UserContentUnlockModel();
    }
    const auto tables = services.Get<ISpecDataService>();
    const auto spells = tables ? tables->GetSpecData<SpecData_Spell>() : nullptr;
    // This merge service gets an empty stat calculator; here it serves only the targeting's
    // CanMerge question.
    _mergeService = std::make_shared<SpellMergeService>(spells, _userInGameModel, Engine::Ref<StatCalculator>());
    _targeting.emplace(spells, _userInGameModel, _mergeService);
}

// Visits the slots that exist, passing over missing lines and slots, so that subscribing and
// unsubscribing walk the board the same way.
template <typename Fn> void SpellBoardSellFtueGuide::ForEachSlot(Fn&& fn) const
{
    if (!_view)
        return;
    for (const ESpellElement element : SpellBoardFtueTargeting::Elements)
        if (const auto line = _view->GetLine(element))
            for (int32_t g = 0; g < line->SlotCount(); ++g)
                if (const auto slot = line->GetSlot(g))
                    fn(*slot);
}

void SpellBoardSellFtueGuide::OnEnable()
{
    // A player past the first tries gets no subscriptions at all, so spell changes and taps do not
    // reach the guide until a later enable finds him eligible.
    if (!IsEligible())
        return;
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &SpellBoardSellFtueGuide::HandleSpellChanged);
    ForEachSlot([this](UI_SpellBoardSlotView& slot) {
        slot.OnSlotClicked.Subscribe(this, &SpellBoardSellFtueGuide::HandleSlotClicked);
    });
    Evaluate();
}

void SpellBoardSellFtueGuide::OnDisable()
{
    // Eligibility is not asked here: the try count may have passed the limit since OnEnable, and
    // the subscriptions must still go.
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &SpellBoardSellFtueGuide::HandleSpellChanged);
    ForEachSlot([this](UI_SpellBoardSlotView& slot) {
        slot.OnSlotClicked.Unsubscribe(this, &SpellBoardSellFtueGuide::HandleSlotClicked);
    });
    ClearGuide();
}

bool SpellBoardSellFtueGuide::IsEligible() const
{
    // The limit is exclusive: counts 0, 1 and 2 qualify, 3 does not. Without the unlock model the
    // guide stays off.
    return _contentUnlockModel && _contentUnlockModel->StageTryCount() < StageTryCountExclusive;
}

bool SpellBoardSellFtueGuide::IsBoardFull() const
{
    return _statCalculator && _userInGameModel
        && _userInGameModel->SpellCount() >= _statCalculator->GetInGameMaxSpellCount(-1);
}

std::optional<SpellBoardFtueTargeting::Target> SpellBoardSellFtueGuide::CurrentTarget() const
{
    // ClearGuide leaves the last target in its fields, so the phase decides whether there is one
    // to report.
    if (_phase == Phase::Idle)
        return std::nullopt;
    return SpellBoardFtueTargeting::Target { _targetElement, _targetGradeIndex };
}

void SpellBoardSellFtueGuide::Evaluate()
{
    if (!IsEligible() || !IsBoardFull() || !_targeting) {
        ClearGuide();
        return;
    }
    // Merging comes first; a sale is suggested only when no held spell can be merged.
    std::optional<SpellBoardFtueTargeting::Target> target = _targeting->TryPickMergeTarget();
    const bool mergeMode = target.has_value();
    if (!target)
        target = _targeting->TryPickSellTarget();
    if (!target) {
        ClearGuide();
        return;
    }
    // An unchanged target keeps its phase, so a change to some other spell does not send the
    // player back to the first tap. The mode is compared too: a slot picked for sale that becomes
    // mergeable starts again as a merge.
    if (_phase != Phase::Idle && target->Element == _targetElement && target->GradeIndex == _targetGradeIndex
        && mergeMode == _isMergeMode)
        return;
    _targetElement = target->Element;
    _targetGradeIndex = target->GradeIndex;
    _isMergeMode = mergeMode;
    _phase = Phase::Slot;
    PointAtTargetSlot();
}

void SpellBoardSellFtueGuide::HandleSlotClicked(const ESpellElement& element, const int32_t& gradeIndex)
{
    if (_phase == Phase::Idle)
        return;
    const bool onTarget = element == _targetElement && gradeIndex == _targetGradeIndex;
    if (_phase == Phase::Slot) {
        if (!onTarget)
            return;
        // Set before the finger moves, since PointAtSellButtonAsync goes on only in the Second
        // phase.
        _phase = Phase::Second;
        if (_isMergeMode) {
            PointAtTargetSlot();
            return;
        }
        // Only the latest request may move the finger. The new source is linked to the destroy
        // token, so the wait also ends with the component.
        if (_showCts)
            _showCts->Cancel();
        _showCts = Engine::CancellationSource::Linked({ DestroyToken() });
        PointAtSellButtonAsync(_showCts->Token()).Forget();
        return;
    }
    // Only a repeated tap on a merge target stays in Second. In sell mode a tap on any slot, the
    // target included, returns to the first step.
    if (!(onTarget && _isMergeMode)) {
        _phase = Phase::Slot;
        PointAtTargetSlot();
    }
}

Engine::Task<> SpellBoardSellFtueGuide::PointAtSellButtonAsync(Engine::CancellationToken token)
{
    // The wait lets the other handlers of this tap run, so the button can appear first. The phase
    // and mode are checked again because they may have changed meanwhile.
    co_await Engine::NextFrame(token);
    if (_phase != Phase::Second || _isMergeMode)
        co_return;
    const auto sell = TargetSellButton();
    if (!sell || !sell->GetNode().IsActiveInHierarchy()) {
        _phase = Phase::Slot;
        PointAtTargetSlot();
        co_return;
    }
    PointAt(sell);
}

// Watches the second step of a sale only; in a merge the finger rests on the slot itself, which
// does not depend on the button.
void SpellBoardSellFtueGuide::OnUpdate()
{
    if (_phase != Phase::Second || _isMergeMode)
        return;
    // The sell button goes with the slot's focus: a tap elsewhere takes it away.
    const auto sell = TargetSellButton();
    if (!sell || !sell->GetNode().IsActiveInHierarchy()) {
        _phase = Phase::Slot;
        PointAtTargetSlot();
    }
}

Engine::Ref<UI_SpellBoardSlotView> SpellBoardSellFtueGuide::TargetSlot() const
{
    const auto line = _view ? _view->GetLine(_targetElement) : Engine::Ref<UI_SpellBoardLineView>();
    return line ? line->GetSlot(_targetGradeIndex) : Engine::Ref<UI_SpellBoardSlotView>();
}

// Empty when the view, the line or the slot is missing; callers treat that like a hidden button.
Engine::Ref<Engine::UI::RectTransform> SpellBoardSellFtueGuide::TargetSellButton() const
{
    const auto slot = TargetSlot();
    return slot ? slot->SellButtonRect() : Engine::Ref<Engine::UI::RectTransform>();
}

void SpellBoardSellFtueGuide::PointAtTargetSlot()
{
    const auto slot = TargetSlot();
    PointAt(
        slot ? slot->GetNode().GetComponent<Engine::UI::RectTransform>() : Engine::Ref<Engine::UI::RectTransform>());
}

glm::vec2 SpellBoardSellFtueGuide::GetScreenPos(const Engine::UI::RectTransform& target)
{
    // Overlay canvases draw in screen space; the rectangle's screen rectangle accounts for either kind.
    return target.ScreenRect().Center();
}

void SpellBoardSellFtueGuide::PointAt(const Engine::Ref<Engine::UI::RectTransform>& target)
{
    // With no target the finger keeps its present place and visibility.
    if (!target || !_finger)
        return;
    if (!_finger->GetNode().IsActiveSelf())
        _finger->GetNode().SetActive(true);
    _finger->Show(GetScreenPos(*target));
}

void SpellBoardSellFtueGuide::ClearGuide()
{
    // The pending wait is cancelled first, so it cannot bring the finger back after it is hidden.
    if (_showCts) {
        _showCts->Cancel();
        _showCts.reset();
    }
    if (_finger)
        _finger->Hide();
    _phase = Phase::Idle;
}

} // namespace Morvane::Template
