/*
 * Copies the local player's upgrade levels from the simulation into the in-battle model.
 * Initialize subscribes to level changes and then seeds the model from the verified frame; from
 * then on HandleUpgradeChanged applies each change for the own slot and reports rises to the
 * mission service. Seeding reports nothing to the missions.
 */
#include "game/battle/rules/session/LocalUpgradeLevelSync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/MatchGlobals.h"

namespace Morvane::Template {
namespace {

constexpr int32_t FirstUpgradeType = 1;
constexpr int32_t LastSeededUpgradeType = 7;

} // namespace

void LocalUpgradeLevelSync::Initialize(Engine::Ref<UserInGameModel> userInGameModel)
{
    _userInGameModel = std::move(userInGameModel);
    const Engine::Ref<LocalUpgradeLevelSync> self(this);
    _upgradeEventSubscription = QuantumViewFrame::Events().Subscribe<EventPlayerInGameUpgradeChanged>(
        [self](const EventPlayerInGameUpgradeChanged& e) {
            if (self)
                self->HandleUpgradeChanged(e);
        });
    // The verified frame is used because a predicted level can be rolled back, and the seeding
    // loop, which only raises levels, could not take it back. With no frame or slot yet, seeding
    // is skipped and the subscription made above still follows later changes.
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    if (!frame || !slot.IsValid() || !_userInGameModel)
        return;
    for (int32_t type = FirstUpgradeType; type <= LastSeededUpgradeType; ++type) {
        const auto upgrade = static_cast<EInGameUpgradeType>(type);
        const int32_t level = GetInGameUpgradeLevel(*frame, slot.Value, type);
        if (level > _userInGameModel->GetUpgradeLevel(upgrade))
            _userInGameModel->SetUpgradeLevel(upgrade, level);
    }
}

void LocalUpgradeLevelSync::Dispose()
{
    _upgradeEventSubscription.Dispose();
}

void LocalUpgradeLevelSync::HandleUpgradeChanged(const EventPlayerInGameUpgradeChanged& e)
{
    if (!_userInGameModel || e.PlayerIndex != LocalPlayerSlotResolver::UserGlobalSlot().Value)
        return;
    const auto type = static_cast<EInGameUpgradeType>(e.UpgradeType);
    // Read before the new level is stored, since the comparison below needs the previous one.
    // Going from 3 to 5 notifies the missions once, not twice; going from 3 to 3 or to 2 is stored
    // without a notice.
    const int32_t old = _userInGameModel->GetUpgradeLevel(type);
    _userInGameModel->SetUpgradeLevel(type, e.NewLevel);
    if (e.NewLevel <= old)
        return;
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const Engine::Ref<IInGameMissionService> missions = locator->Get<IInGameMissionService>())
            missions->NotifyEnhance();
}

} // namespace Morvane::Template
