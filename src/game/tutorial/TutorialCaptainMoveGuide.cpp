/*
 * Runs the captain-move hint as two cooperating tasks under one cancellation token. A step with an
 * order of 0 or more starts RunGuide, which places the graphics and then watches the captain's
 * cell, while AnimateFinger loops the strokes beside it. They share _fingerEnd: PlaceMarker
 * rewrites it every frame while there is a target, and the finger reads it at the start of a round
 * trip. StopGuide cancels both tasks and hides both graphics; a new guide, the completion of a
 * guide step and disabling the component lead there.
 */
#include "game/tutorial/TutorialCaptainMoveGuide.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"

#include <algorithm>

namespace Morvane::Template {
namespace {

// The current cell and the transform are reached through ICellPlaceable, so a captain is cast
// across to it; the result is null for an empty handle and for a captain that does not implement
// it.
ICellPlaceable* AsPlaceable(const Engine::Ref<ICaptain>& captain)
{
    return captain ? dynamic_cast<ICellPlaceable*>(captain.TryGet()) : nullptr;
}

} // namespace

REGISTER_COMPONENT(TutorialCaptainMoveGuide);

int TutorialCaptainMoveGuide::LocalPlayerIndex()
{
    // The resolver counts players from 1: a value of 2 gives index 1, and anything below 1 gives 0
    // instead of a negative index.
    const int oneBased = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    return oneBased < 1 ? 0 : oneBased - 1;
}

void TutorialCaptainMoveGuide::OnCreate()
{
    // Fetched here once, since OnEnable and OnDisable both need the same channel to pair their
    // subscriptions.
    _tutorialEventChannel = EventHub::Instance()->GetEvent<TutorialEventChannel>();
    if (_fingerRect)
        _fingerRect->GetNode().SetActive(false);
    if (_endMarkerRect)
        _endMarkerRect->GetNode().SetActive(false);
}

void TutorialCaptainMoveGuide::OnEnable()
{
    if (!_tutorialEventChannel)
        return;
    _tutorialEventChannel->OnStepStarted.Subscribe(this, &TutorialCaptainMoveGuide::HandleStepStarted);
    _tutorialEventChannel->OnStepCompleted.Subscribe(this, &TutorialCaptainMoveGuide::HandleStepCompleted);
}

void TutorialCaptainMoveGuide::OnDisable()
{
    if (_tutorialEventChannel) {
        _tutorialEventChannel->OnStepStarted.Unsubscribe(this, &TutorialCaptainMoveGuide::HandleStepStarted);
        _tutorialEventChannel->OnStepCompleted.Unsubscribe(this, &TutorialCaptainMoveGuide::HandleStepCompleted);
    }
    // The guide's token is linked to destruction, not to disabling, so without this call the tasks
    // would run on and the graphics would stay up while the component is disabled.
    StopGuide();
}

void TutorialCaptainMoveGuide::HandleStepStarted(const std::shared_ptr<const TutorialStepData>& step)
{
    // A negative order means the step has no captain guide; such a step leaves a guide that is
    // already running alone.
    if (!step || step->CaptainMoveGuideOrder < 0)
        return;
    // The earlier run must be cancelled before its source is replaced, or two finger tasks would
    // move the same rect.
    StopGuide();
    // Linking to the destroy token lets either StopGuide or the destruction of this component end
    // the tasks.
    _guideCts = Engine::CancellationSource::Linked({ DestroyToken() });
    RunGuide(step->CaptainMoveGuideOrder, _guideCts->Token()).Forget();
}

void TutorialCaptainMoveGuide::HandleStepCompleted(const std::shared_ptr<const TutorialStepData>& step)
{
    if (step && step->CaptainMoveGuideOrder >= 0)
        StopGuide();
}

void TutorialCaptainMoveGuide::StopGuide()
{
    if (_guideCts) {
        _guideCts->Cancel();
        _guideCts.reset();
    }
    if (_fingerRect)
        _fingerRect->GetNode().SetActive(false);
    if (_endMarkerRect)
        _endMarkerRect->GetNode().SetActive(false);
}

Engine::Ref<ICaptain> TutorialCaptainMoveGuide::FindCaptain() const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto captains = locator ? locator->Get<ICaptainService>() : Engine::Ref<ICaptainService>();
    if (!captains)
        return {};
    const Engine::Ref<ICaptain> captain = captains->GetCaptainByPlayerIndex(LocalPlayerIndex());
    // A captain that cannot be placed on cells is reported as none, so RunGuide keeps waiting for
    // one that can.
    return AsPlaceable(captain) ? captain : Engine::Ref<ICaptain>();
}

Engine::Ref<MapCell> TutorialCaptainMoveGuide::SelectTargetCell(
    int startPriority, const Engine::Ref<ICaptain>& captain) const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto setting = tables ? tables->GetSpecData<SpecData_TutorialSetting>() : nullptr;
    ICellPlaceable* placeable = AsPlaceable(captain);
    if (!map || !setting || !placeable)
        return {};
    // With no cell of its own, the captain is taken to be on the cell of the local player's area
    // nearest to its view position, so that the guide does not point at the spot where it already
    // stands.
    Engine::Ref<MapCell> current = placeable->CurrentCell();
    if (!current)
        if (const auto transform = placeable->GetTransform()) {
            const glm::vec3 view = transform->Position();
            current
                = map->GetNearestCellInArea(ViewPositionHelper::ViewToCellQuantum(view.x, view.y), LocalPlayerIndex());
        }
    // Goes forward from the start order without wrapping round: with a start of 1 and 3 scripted
    // cells it tries 1 and 2, and if the captain stands on cell 1 it picks 2. Entries without a
    // grid position or a map cell are passed over.
    for (int p = std::max(startPriority, 0); p < setting->CaptainMoveCellCount(); ++p) {
        const auto grid = setting->TryGetCaptainMoveCell(p);
        if (!grid)
            continue;
        const Engine::Ref<MapCell> cell = map->GetCell({ grid->x, grid->y });
        if (cell && cell != current)
            return cell;
    }
    return {};
}

Engine::Task<> TutorialCaptainMoveGuide::RunGuide(int startPriority, Engine::CancellationToken token)
{
    // Cancellation arrives as an exception out of an await below and is swallowed, since it is the
    // normal way for this endless loop to finish.
    try {
        // The step may start before the captain exists, so nothing is chosen or shown until there
        // is one.
        co_await Engine::WaitUntil([this] { return bool(FindCaptain()); }, token);
        const Engine::Ref<ICaptain> captain = FindCaptain();
        const Engine::Ref<MapCell> target = SelectTargetCell(startPriority, captain);
        // A missing target or canvas position costs just the graphics; the cell watch below still
        // runs, so the move can still be reported.
        if (target && ToCanvasLocal(target->WorldPosition())) {
            // Must come before AnimateFinger starts, because it sets the _fingerEnd that the first
            // stroke reads.
            PlaceMarker(target);
            if (_endMarkerRect)
                _endMarkerRect->GetNode().SetActive(true);
            if (_fingerRect) {
                _fingerRect->GetNode().SetActive(true);
                AnimateFinger(token).Forget();
            }
        }
        // The cell at the start is the baseline, so a captain that has not moved raises no
        // condition.
        Engine::Ref<MapCell> lastCell = AsPlaceable(captain) ? AsPlaceable(captain)->CurrentCell() : nullptr;
        while (true) {
            co_await Engine::NextFrame(token);
            // The cell moves on the screen with the camera, which fits itself to a resized window.
            if (target)
                PlaceMarker(target);
            // Looked up afresh every frame instead of reusing the first handle; on frames without
            // a captain lastCell is kept, and the comparison resumes from it later.
            const Engine::Ref<ICaptain> now = FindCaptain();
            ICellPlaceable* placeable = AsPlaceable(now);
            if (!placeable)
                continue;
            const Engine::Ref<MapCell> cell = placeable->CurrentCell();
            if (cell != lastCell) {
                lastCell = cell;
                if (_tutorialEventChannel)
                    _tutorialEventChannel->NotifyCondition(ConditionKey);
            }
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

std::optional<glm::vec2> TutorialCaptainMoveGuide::ToCanvasLocal(glm::vec3 worldPosition) const
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !_canvasRect)
        return std::nullopt;
    // Two steps: world to screen pixels through the main camera, using x and y alone, then screen
    // to the canvas's local units, in which the marker and finger are positioned.
    return _canvasRect->ScreenToLocal(camera->WorldToScreen({ worldPosition.x, worldPosition.y }));
}

void TutorialCaptainMoveGuide::PlaceMarker(const Engine::Ref<MapCell>& target)
{
    const auto point = ToCanvasLocal(target->WorldPosition());
    if (!point)
        return;
    if (_endMarkerRect)
        _endMarkerRect->SetAnchoredPosition(*point);
    // The marker sits on the point itself and the finger ends beside it: a point of (100, 200)
    // with the default offset (0, -50) gives (100, 150).
    _fingerEnd = *point + _fingerOffset;
}

Engine::Task<> TutorialCaptainMoveGuide::AnimateFinger(Engine::CancellationToken token)
{
    try {
        while (true) {
            // Read on every pass, as the start is: both move when the window changes size.
            const glm::vec2 endPosition = _fingerEnd;
            const Engine::Ref<ICaptain> captain = FindCaptain();
            ICellPlaceable* placeable = AsPlaceable(captain);
            const auto transform = placeable ? placeable->GetTransform() : Engine::Ref<Engine::Node>();
            const auto from = transform ? ToCanvasLocal(transform->Position()) : std::nullopt;
            const glm::vec2 start = (from ? *from : endPosition) + _fingerOffset;
            // Both ends stay fixed for a round trip, so a resize shows in the stroke from the next
            // pass on. With the default duration a pass takes about 0.8 + 0.2 + 0.8 + 0.3 = 2.1
            // seconds.
            co_await MoveFinger(start, endPosition, token);
            co_await Engine::DelayUnscaled(0.2, token);
            co_await MoveFinger(endPosition, start, token);
            co_await Engine::DelayUnscaled(0.3, token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> TutorialCaptainMoveGuide::MoveFinger(glm::vec2 from, glm::vec2 to, Engine::CancellationToken token)
{
    float elapsed = 0;
    while (elapsed < _fingerMoveDuration) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        // The floor of 0.001 keeps the divisor away from zero, and the clamp stops a long frame
        // from carrying the finger past its end.
        float t = std::clamp(elapsed / std::max(_fingerMoveDuration, 0.001f), 0.0f, 1.0f);
        // Smoothstep easing, slow at both ends: 0.2 s into a 0.8 s stroke t is 0.25 and becomes
        // about 0.156, while 0.5 stays 0.5.
        t = t * t * (3 - 2 * t);
        if (_fingerRect)
            _fingerRect->SetAnchoredPosition(from + (to - from) * t);
        co_await Engine::NextFrame(token);
    }
    // Lands exactly on the end point; with a duration of 0 or less the loop is skipped and this is
    // the whole move.
    if (_fingerRect)
        _fingerRect->SetAnchoredPosition(to);
}

} // namespace Morvane::Template
