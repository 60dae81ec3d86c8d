#pragma once

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/DataAsset.h"
#include "game/tables/SpecRow.h"
#include "game/tables/lobby/SpecData_MagicTowerRewards.h"

#include <filesystem>
#include <memory>

namespace Morvane::Template {

/// The magic tower's wish: its price in mage points.
class MagicTowerSetting final : public Engine::DataAsset {
public:
    FIELDS(MagicTowerSetting, _wishCost)

    /// The setting as a JSON file states it; throws `std::runtime_error` when the file cannot be read.
    static Engine::Owned<MagicTowerSetting> LoadFromFile(const std::filesystem::path& file);

    int WishCost() const noexcept { return _wishCost; }

    int _wishCost = 30;
};

/// One weighted draw over the wish rewards, in table order.
class MagicTowerWishRoller final : public Engine::Object {
public:
    explicit MagicTowerWishRoller(std::shared_ptr<SpecData_MagicTowerRewards> specRewards);

    /// None for an empty table or one whose weights add up to less than 1.
    SpecRow<MagicTowerRewardsData> Roll() const;

private:
    std::shared_ptr<SpecData_MagicTowerRewards> _specRewards;
};

} // namespace Morvane::Template
