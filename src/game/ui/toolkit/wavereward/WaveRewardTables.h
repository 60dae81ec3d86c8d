#pragma once

#include <memory>

namespace Morvane::Template {

class SpecData_LobbyWaveReward;

/// The lobby wave-reward table from the design tables, or none before they are loaded.
std::shared_ptr<SpecData_LobbyWaveReward> LobbyWaveRewardTable();

} // namespace Morvane::Template
