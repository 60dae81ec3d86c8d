/*
 * Guards a summon with a chain of checks that returns at the first failure, so a refusal shows one
 * toast and leaves Summon uncalled. The local player number is resolved once and serves both the
 * cell check and the summon. That number is one-based while map areas and simulation slots count
 * from zero, so the static helpers convert between the two.
 */
#include "game/ui/battle/HeroPreviewSummonRunner.h"

#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/HeroSummonService.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/units/InGameHeroOwnership.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/ui/toolkit/EToastType.h"
#include "lockstep/Runner.h"

namespace Morvane::Template {

// The summon service and the ownership are kept as plain references and must outlive this object.
// The two channels may be null, which only silences the toast or the event.
HeroPreviewSummonRunner::HeroPreviewSummonRunner(HeroSummonService& summonService, const InGameHeroOwnership& ownership,
    Engine::Ref<ToastEventChannel> toastEventChannel, Engine::Ref<PlayerEventChannel> playerEventChannel)
    : _summonService(summonService)
    , _ownership(ownership)
    , _toastEventChannel(std::move(toastEventChannel))
    , _playerEventChannel(std::move(playerEventChannel))
{
}

bool HeroPreviewSummonRunner::IsHeroUnlocked(int heroIndex) const
{
    return _ownership.IsOwned(heroIndex);
}

void HeroPreviewSummonRunner::ShowToast(const char* key) const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative_NoneTouch, key, {});
}

bool HeroPreviewSummonRunner::TrySummon(int heroIndex)
{
    if (PvpBanViewUtility::IsHeroBanned(heroIndex)) {
        ShowToast("toast_hero_banned");
        return false;
    }
    if (!IsHeroUnlocked(heroIndex)) {
        ShowToast("toast_hero_locked");
        return false;
    }
    const int playerIndex = GetLocalPlayerIndex();
    // An unknown player (-1) fails here too, so Summon isn't reached without a valid player
    // number.
    if (!HasAvailableFieldCell(playerIndex)) {
        ShowToast("toast_field_full");
        return false;
    }
    if (!_summonService.CanSummon(heroIndex)) {
        ShowToast("toast_not_enough_material");
        return false;
    }
    // The event follows the summon, so its listeners hear nothing of a refused attempt.
    _summonService.Summon(heroIndex, PlayerNumber(playerIndex));
    if (_playerEventChannel)
        _playerEventChannel->SpawnHero(heroIndex);
    return true;
}

int HeroPreviewSummonRunner::GetLocalPlayerIndex()
{
    // Values of 0 and below count as unresolved and lead to the running game's own list of local
    // players. There the first non-negative slot wins: slot 0 becomes player 1.
    const int32_t userPlayer = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (userPlayer > 0)
        return userPlayer;
    if (const Lockstep::Runner* game = QuantumViewFrame::RunningGame())
        for (const int32_t player : game->LocalPlayers())
            if (player >= 0)
                return player + 1; // the engine's player number is the zero-based slot
    return -1;
}

bool HeroPreviewSummonRunner::HasAvailableFieldCell(int playerIndex)
{
    if (playerIndex < 0)
        return false;
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    if (!map)
        return false;
    // Player 1 looks at area 0. The first placeable cell settles the answer, and a missing map,
    // like an area without such a cell, counts as full.
    for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(playerIndex - 1))
        if (cell && cell->IsPlaceable())
            return true;
    return false;
}

} // namespace Morvane::Template
