#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/IIdleInGameUpgradeService.h"

#include <array>
#include <memory>

namespace Morvane::Template {

class IIdleWallet;
class SpecDataManager;
class UserDataManager;

/// A stored level runs from 1 to the table's max level + 1: the row of level L prices L to L + 1 and grants its
/// buff once bought. The costs must be idle currencies, which the wallet alone accepts.
class IdleInGameUpgradeService final : public Engine::Object, public IIdleInGameUpgradeService {
public:
    /// The types the battle presentation reads from the in-battle model, in this order.
    static constexpr std::array<EInGameUpgradeType, 4> InGameModelTypes { EInGameUpgradeType::UpgradeHero,
        EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning };

    IdleInGameUpgradeService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IIdleWallet> wallet);

    Engine::Event<EInGameUpgradeType, int>& OnLevelChanged() override;
    int GetLevel(EInGameUpgradeType type) const override;
    bool IsMax(EInGameUpgradeType type) const override;
    SpecRow<IdleInGameUpgradeData> GetCostData(EInGameUpgradeType type) const override;
    EIdleUpgradeResult TryUpgrade(EInGameUpgradeType type) override;
    void ApplyLevelsToInGameModel() override;
    float GetBuffRate(EInGameUpgradeType type) const override;
    int GetBaseMaxSpellCount() const override;
    int GetMaxSpellCountBonus() const override;

private:
    static bool IsMirrored(EInGameUpgradeType type);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IIdleWallet> _wallet;
};

} // namespace Morvane::Template
