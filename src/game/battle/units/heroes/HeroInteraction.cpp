/*
 * Drives a button that follows a hero's selection and turns a click into a simulation command.
 * Frame updates retry the set-up until the hero has an entity and the local slot is known; the
 * button is then requested from the UI channel and arrives through a callback. After that,
 * selection and the pentagram slots of the verified frame decide whether it shows. The component
 * drops out of the frame updates when it has nothing to watch, and enabling or selecting brings it
 * back.
 */
#include "game/battle/units/heroes/HeroInteraction.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoop.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/toolkit/world/FollowingUI_PentagramMove.h"
#include "lockstep/Frame.h"
#include "simulation/commands/PentagramHeroEnterCommand.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {

REGISTER_COMPONENT(HeroInteraction);

void HeroInteraction::OnCreate()
{
    _controller = GetComponent<HeroController>();
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _worldUIEventChannel = hub->GetEvent<WorldUIEventChannel>();
    // The subscription lasts from creation to destruction, so disabling the component does not end
    // it.
    if (_controller)
        _controller->OnSelectionChanged.Subscribe(this, &HeroInteraction::HandleSelectionChanged);
}

void HeroInteraction::OnDestroy()
{
    if (_controller)
        _controller->OnSelectionChanged.Unsubscribe(this, &HeroInteraction::HandleSelectionChanged);
}

void HeroInteraction::OnEnable()
{
    // What it leaves off on a disable (its set-up, its button) starts again with the next frame.
    Engine::Detail::SceneLoop::ResumeUpdate(*this);
}

void HeroInteraction::OnUpdate()
{
    if (!_initialized)
        TryInitialize();
    // While a requested button has not arrived, the updates go on and just return here.
    if (!_followingUI) {
        // Set up without a button asked for, it has nothing to show until it is switched off and on again.
        if (_initialized && !_buttonRequested)
            Component::OnUpdate();
        return;
    }
    ShowButtonAsDue();
    // Unselected, the button stays hidden whatever the pentagram holds: nothing to look at each frame until the hero
    // is selected again.
    if (!_isSelected) {
        // The flag tells HandleSelectionChanged that the updates are off and have to be resumed.
        _waitsForSelection = true;
        Component::OnUpdate();
    }
}

void HeroInteraction::ShowButtonAsDue()
{
    const bool shown = _isSelected && !IsInPentagram();
    // Comparing with the node's real state keeps Enable from being called every frame; the follow
    // target is set again at each showing.
    if (_followingUI->GetNode().IsActiveSelf() == shown)
        return;
    _followingUI->Enable(shown);
    if (shown)
        _followingUI->SetFollowTarget(NodeRef());
}

void HeroInteraction::HandleSelectionChanged(const bool& selected)
{
    _isSelected = selected;
    // When the updates are still running, the next one shows or hides the button, so storing the
    // new state is enough.
    if (!selected || !_waitsForSelection)
        return;
    _waitsForSelection = false;
    Engine::Detail::SceneLoop::ResumeUpdate(*this);
    if (_followingUI)
        ShowButtonAsDue();
}

// The early returns before _initialized is set leave the set-up to be tried again next frame.
void HeroInteraction::TryInitialize()
{
    if (!_controller || !_controller->EntityRef())
        return;
    if (!_heroService)
        if (const SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _heroService = locator->Get<IHeroService>();
    const int32_t local = _heroService ? _heroService->LocalPlayerIndex() : -1;
    if (local < 0)
        return;
    // Set ahead of the conditions below, so they are judged once per enable: a hero that fails one
    // gets no button until the component is disabled and enabled again.
    _initialized = true;
    const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto inGame = user ? user->UserInGameModel() : Engine::Ref<UserInGameModel>();
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const bool pentagram = frame && frame->Config<RuntimeConfig>().IsPentagramActive;
    if (_controller->OwnerPlayerIndex() != local || !inGame || inGame->Difficulty() != EDifficultyLevel::Hard
        || !pentagram || !_pentagramMoveUIPrefab || !_worldUIEventChannel)
        return;
    _buttonRequested = true;
    _worldUIEventChannel->RequestFollowingUI(_pentagramMoveUIPrefab, NodeRef(), _uiOffset,
        Callback<void(Engine::Ref<Engine::Node>)>(this, &HeroInteraction::HandleCreated));
}

void HeroInteraction::HandleCreated(Engine::Ref<Engine::Node> object)
{
    // Kept even if the object lacks the expected component, because OnDisable has to give it back
    // to the channel.
    _followingUIObject = object;
    _followingUI
        = object ? object->GetComponent<FollowingUI_PentagramMove>() : Engine::Ref<FollowingUI_PentagramMove>();
    if (!_followingUI)
        return;
    _followingUI->OnMoveClicked().Subscribe(this, &HeroInteraction::HandleMoveClicked);
    // The selection may have changed between request and answer, so the first state is worked out
    // here.
    _followingUI->Enable(_isSelected && !IsInPentagram());
}

bool HeroInteraction::IsInPentagram()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame || !_controller)
        return false;
    // The slots are scanned once per verified frame number; further calls in the same frame reuse
    // the answer.
    if (frame->Number() != _pentagramCachedFrame) {
        _pentagramCachedFrame = frame->Number();
        _cachedInPentagram = false;
        // An empty slot is skipped, so it cannot match a hero whose own entity is empty.
        for (const EntityHandle slot : Globals(*frame).PentagramHeroSlots)
            _cachedInPentagram = _cachedInPentagram || (slot && slot == _controller->EntityRef());
    }
    return _cachedInPentagram;
}

void HeroInteraction::HandleMoveClicked()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t local = _heroService ? _heroService->LocalPlayerIndex() : -1;
    if (!frame || local < 0 || !_controller)
        return;
    const auto& slots = Globals(*frame).PentagramHeroSlots;
    int taken = 0;
    // Slots lie player after player: with 3 each, local slot 1 looks at indices 3, 4 and 5. If all
    // three are held the click does nothing; with two held the command goes out.
    for (int i = 0; i < SLOTS_PER_PLAYER; ++i)
        if (const size_t index = size_t(local * SLOTS_PER_PLAYER + i); index < slots.size() && slots[index])
            ++taken;
    if (taken > SLOTS_PER_PLAYER - 1)
        return;
    auto command = std::make_unique<PentagramHeroEnterCommand>();
    command->HeroEntity = _controller->EntityRef();
    UnitOpCommandSender::Send(std::move(command));
}

void HeroInteraction::OnDisable()
{
    // The handler comes off before the object goes back to the channel, and the references are
    // reset last because both steps read them. Clearing _initialized makes the next enable request
    // a new button.
    if (_followingUI)
        _followingUI->OnMoveClicked().Unsubscribe(this, &HeroInteraction::HandleMoveClicked);
    if (_followingUIObject && _worldUIEventChannel)
        _worldUIEventChannel->ReleaseUI(_followingUIObject);
    _followingUI.Reset();
    _followingUIObject.Reset();
    _initialized = false;
    _buttonRequested = false;
    _isSelected = false;
    _waitsForSelection = false;
    _pentagramCachedFrame = -1;
}

} // namespace Morvane::Template
