#pragma once

#include <memory>

namespace Morvane::Template {

class SpecData_EnergyDef;

/// Starts the battle of a friend match that has just succeeded: charges and journals the energy entry fee, keeps the
/// chosen difficulty and multiplier for the battle, and loads the battle scene.
class FriendMatchGameStarter final {
public:
    static constexpr int ENERGY_CURRENCY_ID = 90001;
    static constexpr const char* GAME_SCENE_NAME = "3_Game";
    static constexpr int DEFAULT_STAGE = 1;

    /// Without an energy table the entry is free; a fee that cannot be taken does not keep the friends apart.
    static void EnterGame(const std::shared_ptr<SpecData_EnergyDef>& specEnergy);
};

} // namespace Morvane::Template
