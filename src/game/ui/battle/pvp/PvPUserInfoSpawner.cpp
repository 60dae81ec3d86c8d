/*
 * Gives each duel lane one player card that follows a point in the world, driven by captain
 * events. OnStart polls for the scene services and then subscribes; the first captain event starts
 * a batch task that waits for the view mapping and the names before it spawns cards. A lane that
 * appears while the batch runs is only marked in _appeared and the batch picks it up, while a lane
 * after the batch gets a task of its own. The tasks share _appeared, _nicknames and _cards, all
 * indexed by lane 0 to 3.
 */
#include "game/ui/battle/pvp/PvPUserInfoSpawner.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/pvp/SpecData_PvPLaneProfile.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvPUserInfoSpawner);

void PvPUserInfoSpawner::OnCreate()
{
    _worldUIEventChannel = EventHub::Instance()->GetEvent<WorldUIEventChannel>();
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _laneProfiles = tables->GetSpecData<SpecData_PvPLaneProfile>();
    // ResolveNicknamesAsync dereferences this optional without a test, so it has to be filled
    // here, before OnStart can lead to a captain event.
    _nicknameResolver.emplace(PvpLaneNicknameResolver::ShippedBotProfiles());
}

void PvPUserInfoSpawner::OnStart()
{
    WaitForServicesAsync().Forget();
}

void PvPUserInfoSpawner::OnDestroy()
{
    // The service is still null when the component goes away before the polling has found it.
    if (_captainService)
        _captainService->OnCaptainAppeared().Unsubscribe(this, &PvPUserInfoSpawner::HandleCaptainAppeared);
    for (auto& card : _cards)
        if (card && _worldUIEventChannel)
            _worldUIEventChannel->ReleaseUI(card);
}

Engine::Task<> PvPUserInfoSpawner::WaitForServicesAsync()
{
    try {
        // Both services are looked up again each frame until both are there, since the locator
        // itself may not exist yet. The destroy token ends the wait by an OperationCanceled, which
        // the catch swallows.
        for (;;) {
            if (const SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
                _captainService = locator->Get<ICaptainService>();
                _mapService = locator->Get<IMapService>();
            }
            if (_captainService && _mapService)
                break;
            co_await Engine::NextFrame(DestroyToken());
        }
        _captainService->OnCaptainAppeared().Subscribe(this, &PvPUserInfoSpawner::HandleCaptainAppeared);
    } catch (const Engine::OperationCanceled&) {
    }
}

void PvPUserInfoSpawner::HandleCaptainAppeared(const int32_t& lane)
{
    // The range test guards the four-element arrays, and the _appeared test drops a repeated event
    // so that a lane starts no second spawn.
    if (lane < 0 || lane >= 4 || !MatchSessionType::IsPvpMatch() || _appeared[size_t(lane)])
        return;
    _appeared[size_t(lane)] = true;
    if (!_batchStarted) {
        _batchStarted = true;
        SpawnBatchAsync().Forget();
    } else if (_batchCompleted) {
        SpawnSingleAsync(lane).Forget();
    }
}

Engine::Task<> PvPUserInfoSpawner::WaitForViewMappingAsync()
{
    // There is no time limit here. SpawnCard places its anchor through the same helper, so both
    // spawn paths wait for it first.
    while (!ViewPositionHelper::IsInitialized())
        co_await Engine::NextFrame(DestroyToken());
}

Engine::Task<> PvPUserInfoSpawner::ResolveNicknamesAsync()
{
    const double started = Engine::Time::UnscaledTime();
    for (;;) {
        bool all = true;
        const Lockstep::Frame* frame = QuantumViewFrame::Verified();
        for (int lane = 0; lane < 4; ++lane) {
            // A lane without a captain keeps "all" false, so the loop ends early only once all
            // four lanes have appeared and have names. With three lanes named after 2 s, it goes
            // on until the fourth is named or 15 s have passed.
            if (!_appeared[size_t(lane)]) {
                all = false;
                continue;
            }
            std::string name;
            // A name once found is kept, and the resolver is asked only for lanes that still lack
            // one.
            if (!_nicknames[size_t(lane)] && _nicknameResolver->TryResolve(frame, lane, name))
                _nicknames[size_t(lane)] = name;
            all &= _nicknames[size_t(lane)].has_value();
        }
        if (all || Engine::Time::UnscaledTime() - started >= NICKNAME_TIMEOUT)
            break;
        co_await Engine::NextFrame(DestroyToken());
    }
    for (int lane = 0; lane < 4; ++lane)
        if (_appeared[size_t(lane)] && !_nicknames[size_t(lane)])
            _nicknames[size_t(lane)] = Engine::Format("P{0}", lane + 1);
}

Engine::Task<> PvPUserInfoSpawner::SpawnBatchAsync()
{
    try {
        co_await WaitForViewMappingAsync();
        co_await ResolveNicknamesAsync();
        for (int lane = 0; lane < 4; ++lane)
            if (_appeared[size_t(lane)] && !_cards[size_t(lane)])
                SpawnCard(lane);
        // No co_await stands between the loop and this flag, so a captain event between frames
        // either was marked in time for the loop or finds the batch complete and spawns alone.
        _batchCompleted = true;
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> PvPUserInfoSpawner::SpawnSingleAsync(int lane)
{
    try {
        co_await WaitForViewMappingAsync();
        co_await ResolveNicknamesAsync();
        if (!_cards[size_t(lane)])
            SpawnCard(lane);
    } catch (const Engine::OperationCanceled&) {
    }
}

void PvPUserInfoSpawner::SpawnCard(int lane)
{
    if (!_cardPrefab || !_mapService || !_worldUIEventChannel)
        return;
    const Engine::Ref<MapCell> cell = _mapService->GetPvpCaptainCell(lane);
    if (!cell)
        return;
    const glm::vec3 world = cell->WorldPosition();
    Engine::Ref<Engine::Node>& anchor = _anchors[size_t(lane)];
    // The anchor is made once per lane and reused; only its position is set anew.
    if (!anchor) {
        anchor = GetNode().CreateChild(Engine::Format("PvPUserInfoAnchor_{0}", lane));
    }
    anchor->SetPosition(ViewPositionHelper::CellToView(lane, world.x, world.y));
    // The card may arrive later, so the callback carries its own reference and tests it before it
    // calls back.
    const Engine::Ref<PvPUserInfoSpawner> self(this);
    _worldUIEventChannel->RequestFollowingUI(_cardPrefab, anchor, _offset,
        Callback<void(Engine::Ref<Engine::Node>)>(this,
            std::function<void(Engine::Ref<Engine::Node>)>([self, lane](Engine::Ref<Engine::Node> card) {
                if (self)
                    self->HandleCardCreated(lane, std::move(card));
            })));
}

void PvPUserInfoSpawner::HandleCardCreated(int lane, Engine::Ref<Engine::Node> card)
{
    if (!card)
        return;
    // Stored before the controller is looked up, so that OnDestroy also releases a card that has
    // no controller.
    _cards[size_t(lane)] = card;
    const auto controller = card->GetComponent<UI_PvPUserInfoController>();
    if (!controller)
        return;
    const std::string profile
        = _laneProfiles ? _laneProfiles->GetProfileSpriteKey(lane).value_or(std::string()) : std::string();
    // The name falls back to "P" and the lane's number when none was stored, and a missing table
    // or table entry gives an empty profile key.
    controller->Setup(lane, profile, _nicknames[size_t(lane)].value_or(Engine::Format("P{0}", lane + 1)));
}

} // namespace Morvane::Template
