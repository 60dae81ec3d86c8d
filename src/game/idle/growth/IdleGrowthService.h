/*
 * Declares the growth rules shared by the summon and the level-up calls. An item begins at level
 * 0, becomes owned at level 1 through AddCards, and rises further when TryLevelUp or LevelUpAll
 * spends its cards. Queries and writes rest on the same private helpers, so what CanLevelUp
 * reports is what TryLevelUp does on unchanged data.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/growth/IIdleGrowthService.h"

#include <memory>

namespace Morvane::Template {

class IdleGrowthPool;
class SpecDataManager;
class UserDataManager;
class UserIdleSeasonModel;

/// Keeps no state of its own: levels and cards live in the idle season model, one entry per (category, item).
class IdleGrowthService final : public Engine::Object, public IIdleGrowthService {
public:
    static constexpr int UNOWNED_LEVEL = 0;
    static constexpr int FIRST_OWNED_LEVEL = 1;

    IdleGrowthService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IdleGrowthPool> pool);

    Engine::Event<EIdleGachaCategory, int>& OnItemChanged() override;
    const std::vector<int>& GetPool(EIdleGachaCategory category) const override;
    int GetLevel(EIdleGachaCategory category, int idx) const override;
    int GetCardCount(EIdleGachaCategory category, int idx) const override;
    int GetMaxLevel(EIdleGachaCategory category) const override;
    bool IsOwned(EIdleGachaCategory category, int idx) const override;
    bool IsMax(EIdleGachaCategory category, int idx) const override;
    // Returns 0 when there is no next level, so 0 does not mean a free one.
    int GetNeedCount(EIdleGachaCategory category, int idx) const override;
    bool CanLevelUp(EIdleGachaCategory category, int idx) const override;
    bool IsDrawExcluded(EIdleGachaCategory category, int idx) const override;
    bool HasAnyLevelUp(EIdleGachaCategory category) const override;
    EIdleGrowthResult TryLevelUp(EIdleGachaCategory category, int idx) override;
    // Returns the levels gained over the whole category, 0 when no item could rise.
    int LevelUpAll(EIdleGachaCategory category) override;
    // True when this grant made the item owned; a count below 1 throws.
    bool AddCards(EIdleGachaCategory category, int idx, int count) override;

private:
    UserIdleSeasonModel& Season() const;
    /// A hero form's entry is its base hero's.
    int Resolve(EIdleGachaCategory category, int idx) const;
    int NeedCount(EIdleGachaCategory category, int level) const;
    // Takes the level and cards as values so that LevelUpAll can test steps it has not yet
    // written.
    EIdleGrowthResult Check(EIdleGachaCategory category, int level, int cards) const;

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IdleGrowthPool> _pool;
};

} // namespace Morvane::Template
