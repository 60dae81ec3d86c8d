#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/idle/cards/IIdleCardService.h"
#include "game/tables/SpecRow.h"

#include <memory>

namespace Morvane::Template {

class IIdlePassService;
class IdleCardSetting;
class SpecDataManager;
class SpecData_IdleCard;
class UserDataManager;
class UserIdleSeasonModel;
struct IdleCardData;

/// Draws offers by weight among the cards not taken yet, never two of the same effect target in one offer (the same
/// stat, or the same upgraded skill). The idle pass adds a candidate (premium) and a reroll (middle track).
class IdleCardService final : public Engine::Object, public IIdleCardService {
public:
    IdleCardService(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables,
        Engine::Ref<IdleCardSetting> setting);

    Engine::Event<>& OnPendingChanged() override { return _onPendingChanged; }
    Engine::Event<int>& OnCardApplied() override { return _onCardApplied; }
    bool HasPending() const override;
    const std::vector<int>& GetPendingCandidates() const override;
    void EvaluatePending(int reachedClearWave) override;
    void SelectCard(int cardIndex) override;
    Engine::Ref<IdleCardEffectAggregate> Aggregate() override;
    int GetMaxRerollCount() override;
    int GetRemainingRerollCount() override;
    bool TryRerollPending() override;

    /// Whether the two cards raise the same stat or upgrade the same skill.
    static bool IsSameEffectTarget(const IdleCardData& a, const IdleCardData& b);

private:
    UserIdleSeasonModel& Season() const;
    std::shared_ptr<SpecData_IdleCard> CardTable() const;
    Engine::Ref<IIdlePassService> PassService();
    std::vector<int> DrawCandidates();
    void RequestImmediateSave();

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecDataManager> _tables;
    Engine::Ref<IdleCardSetting> _setting;
    Engine::Ref<IIdlePassService> _passService;
    Engine::Owned<IdleCardEffectAggregate> _aggregate;
    Engine::Event<> _onPendingChanged;
    Engine::Event<int> _onCardApplied;
    int _lastReachedWave = 0;
    bool _aggregateBuilt = false;
    int _aggregateSeason = -1;
    bool _suppressImmediateSave = false;
};

} // namespace Morvane::Template
