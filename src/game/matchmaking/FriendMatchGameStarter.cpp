/*
 * Takes the entry fee for a friend match and then moves the player into the battle scene. The
 * multiplier is read once at the start and used both for the fee and for the battle's in-game
 * state. Journalling depends on a successful charge, while the reset, the scene load and the stage
 * start go ahead whether or not the fee was taken. A missing channel skips just its own step.
 */
#include "game/matchmaking/FriendMatchGameStarter.h"

#include "game/battle/rules/match/EMatchType.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/journals/UserPendingEntryFeeModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/IEnergyMultiplierService.h"
#include "game/tables/reward/SpecData_EnergyDef.h"

namespace Morvane::Template {

void FriendMatchGameStarter::EnterGame(const std::shared_ptr<SpecData_EnergyDef>& specEnergy)
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IEnergyMultiplierService> multiplierService
        = locator ? locator->Get<IEnergyMultiplierService>() : nullptr;
    const int multiplier = multiplierService ? multiplierService->Multiplier() : 1;
    const auto row = specEnergy ? specEnergy->Data() : SpecRow<EnergyDefData> {};
    // Widened before multiplying, so the product is computed in 64 bits. With multiplier 3 and
    // EnergyCost 5 the fee is 15; a missing table or row gives 0.
    const int64_t fee = static_cast<int64_t>(multiplier) * (row ? row->EnergyCost : 0);

    const Engine::Ref<UserDataManager> userData = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (userData
        && userData->UserCurrencyModel()->TryAddCurrencyAmount(ENERGY_CURRENCY_ID, -fee, "FriendMatch", __FILE__)) {
        // A use is consumed after the charge succeeds, so a failed charge leaves it unspent. Its
        // kind is stored with the pending fee.
        const EEnergyMultiplyUseKind useKind
            = multiplierService ? multiplierService->ConsumeUse() : EEnergyMultiplyUseKind::None;
        userData->UserPendingEntryFeeModel()->Set(
            ENERGY_CURRENCY_ID, fee, static_cast<int>(EMatchType::Multi), static_cast<int>(useKind));
        userData->EntryFeeChargeLedger()->RecordCharge(ENERGY_CURRENCY_ID, fee);
        userData->ForceServerSaveAsync(false).Forget();
    }

    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (const auto popups = hub ? hub->GetEvent<PopupEventChannel>() : nullptr)
        popups->AllPopupClose();
    if (userData && userData->UserInGameModel()) {
        // The reset comes before the multiplier is set, so it cannot wipe the new value.
        ResetDataKeepingDifficulty(*userData->UserInGameModel());
        userData->UserInGameModel()->SetEnergyMultiplier(multiplier);
    }
    if (const auto scenes = hub ? hub->GetEvent<SceneEventChannel>() : nullptr)
        scenes->RequestLoadSceneTransition(GAME_SCENE_NAME);
    if (const auto stages = hub ? hub->GetEvent<StageEventChannel>() : nullptr)
        stages->StageStart(DEFAULT_STAGE);
}

} // namespace Morvane::Template
