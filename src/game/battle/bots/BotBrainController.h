#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

class BotContext;
class BountyEventChannel;
class BotSlotStatSources;
class BotSummonSpendTracker;
class BotTickLoop;
class IBotDecision;
class MapController;
class SpecDataManager;
class StatCalculator;

/// The brain of a bot playing one match slot: assembles the bot's parts once and then, every frame, lets its tick
/// loop decide whether a decision tick is due. The bot acts only through its decisions, which send the same
/// simulation commands a person's controls send.
class BotBrainController final : public Engine::Component {
    FIELDS(BotBrainController, _initialCoin, _initialMagicStone)

public:
    Engine::Event<IBotDecision*> OnDecisionExecuted;

    BotBrainController();
    ~BotBrainController() override;

    /// Throws `std::logic_error` through the task without a stat calculator (given, or the scene's), and the
    /// assembly's errors for a misauthored profile; a failed start leaves the brain inactive.
    Engine::Task<> Initialize(BotBehaviorProfile profile, int botSlot, std::shared_ptr<SpecDataManager> specManager,
        Engine::Ref<MapController> mapController, Engine::Ref<StatCalculator> statCalculator,
        std::optional<BotProfileData> persona, bool seedFromSimBalance);

    IBotDecision* LastExecutedDecision() const;
    BotContext* Context() const { return _context.get(); }
    bool IsActive() const { return _isActive; }
    std::string ModeLabel() const;

    /// The seed of the bot's generator: from the match's seed and the slot, in 32-bit wrapping arithmetic; from the
    /// engine's real clock without a frame (stepped by a scripted run, so that a seeded run draws alike).
    static int32_t ResolveDeterministicSeed(int botSlot);
    /// The heroes that a brain started now in `botSlot` with this profile and persona would want, each once: those of
    /// its summon preferences that the persona allows, its support heroes and those of the bot match's recording, as
    /// its interaction cache starts from them. Known before the bot joins the frame, so that a loading can ready what
    /// a bot partner's summons show. Empty without a stat calculator.
    static std::vector<int> WantedHeroes(const BotBehaviorProfile& profile, std::optional<BotProfileData> persona,
        std::shared_ptr<SpecDataManager> specManager, Engine::Ref<StatCalculator> statCalculator, int botSlot);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RelayDecisionExecuted(IBotDecision* const& decision);
    void HandleEnemyDied(int32_t playerIndex, int32_t gold, int32_t magicStone);
    void HandleAnyLaneBountyKilled(const int32_t& bountyIdx, const int32_t& lane);
    void BuildMissions();
    void SubscribeMissions();

    std::optional<BotBehaviorProfile> _profile;
    std::shared_ptr<SpecDataManager> _specManager;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<MapController> _mapController;
    int _botPlayerIndex = 1;
    int64_t _initialCoin = 0;
    int64_t _initialMagicStone = 0;
    std::unique_ptr<BotContext> _context;
    std::vector<std::unique_ptr<IBotDecision>> _decisions;
    std::unique_ptr<BotTickLoop> _tickLoop;
    bool _isActive = false;
    Lockstep::Subscription _enemyDiedSub;
    Lockstep::Subscription _missionEnemyDiedSub;
    Lockstep::Subscription _missionUpgradeSub;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    std::unique_ptr<BotSlotStatSources> _statSources;
    std::shared_ptr<BotSummonSpendTracker> _spendTracker;
    std::optional<BotProfileData> _profileData;
};

} // namespace Morvane::Template
