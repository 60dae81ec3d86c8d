#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class HeroSummonService;
class InGameHeroOwnership;
class PlayerEventChannel;
class ToastEventChannel;

/// One attempt to summon a hero from the battle HUD, checked in a fixed order, each refusal with its toast: banned
/// in this PvP match, not owned, no free cell in the player's area, materials missing. The hero menu and the hero
/// preview both summon through it.
class HeroPreviewSummonRunner final {
public:
    HeroPreviewSummonRunner(HeroSummonService& summonService, const InGameHeroOwnership& ownership,
        Engine::Ref<ToastEventChannel> toastEventChannel, Engine::Ref<PlayerEventChannel> playerEventChannel);

    /// Whether the hero was summoned.
    bool TrySummon(int heroIndex);
    bool IsHeroUnlocked(int heroIndex) const;
    /// The one-based player number of this device's human; -1 while unknown.
    static int GetLocalPlayerIndex();
    /// Whether the area of the one-based player has a cell a hero could stand on.
    static bool HasAvailableFieldCell(int playerIndex);

private:
    void ShowToast(const char* key) const;

    HeroSummonService& _summonService;
    const InGameHeroOwnership& _ownership;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
};

} // namespace Morvane::Template
