#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/skills/impl/SodaSelfZoneTracker.h"
#include "lockstep/EventDispatcher.h"

#include <array>
#include <cstdint>
#include <optional>

struct EventSodaZoneChangedEvent;

namespace Morvane::Template {

class IHeroSkillCostService;
class RandomSodaProjectile;
class SodaThrowLauncher;
class SodaZoneButtonPresenter;

/// The soda hero's zone: the first full gauge throws a soda of a type the simulation rolls; from then on the zone
/// stays, and with a full gauge the player may pay magic stones on the button over the hero to roll the type again.
/// A change may also self-proc a fixed self zone. The simulation owns the type and the self zones; every client shows
/// them from its events. Values: 0 magic stones per change, 1 to 5 buff rate in percent of soda types 1 to 5,
/// 6 self-proc chance in percent (none in PvP).
class RandomSodaThrowSkill final : public RowProjectileSkill<ManaSkillBase> {
public:
    FIELDS(RandomSodaThrowSkill, _buttonUIPrefab, _buttonOffset, _spawnDelay, _spawnOffset, _throwInterval)

    static constexpr int SodaTypeCount = 5;
    static constexpr int InitialConfirmTimeoutMs = 3000;

    bool RequiresTarget() const override { return false; }

    bool TryAttachZone(const Engine::Ref<RandomSodaProjectile>& zone, int activationSerial, int heroEntityIndex);
    bool TryAttachSelfZone(
        const Engine::Ref<RandomSodaProjectile>& zone, int activationSerial, int heroEntityIndex, int zoneKey);
    void DetachZone(const Engine::Ref<RandomSodaProjectile>& zone);
    int HeroEntityIndex() const;
    /// The bot's replay of a recorded change; it pays through its own command.
    bool TryReplayChange(int sodaType, bool selfProc);
    /// The player's press on the change button.
    void HandleButtonClicked();
    bool CanChange() const;
    void SetUIVisible(bool visible) override;

    int SodaType() const noexcept { return _sodaType; }
    bool IsPending() const noexcept { return _isPending; }
    int SelfProcBp() const noexcept { return _selfProcBp; }
    const Engine::Ref<RandomSodaProjectile>& CurrentZone() const noexcept { return _currentZone; }

protected:
    bool AutoExecuteOnFull() const override { return _sodaType == 0 && !_isInitialSent; }
    void OnManaActivate() override;
    void OnPostInitialize() override;
    void OnManaChanged() override { RefreshButton(); }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override;

private:
    int ReadSimSodaType() const;
    void HandleSodaZoneChanged(const EventSodaZoneChangedEvent& e);
    void HandleChangeRejected(int serial);
    Engine::Task<> WatchInitialConfirmAsync(int sendSerial, int activationSerial, Engine::CancellationToken token);
    DamageInfo ZeroDamage() const { return CreateDamageInfo(0); }
    void RefreshButton();
    float RateOf(int sodaType) const;

    Engine::TemplateRef<> _buttonUIPrefab;
    glm::vec3 _buttonOffset { 0.0f, -1.0f, 0.0f };
    float _spawnDelay = 0.0f;
    glm::vec3 _spawnOffset { 0.0f, 0.5f, 0.0f };
    float _throwInterval = 0.0f;

    int64_t _magicStoneCost = 0;
    std::array<float, SodaTypeCount> _buffRates {};
    int _selfProcBp = 0;
    int _sodaType = 0;
    bool _isPending = false;
    int64_t _pendingSimCost = 0;
    int _pendingRequestId = 0;
    uint8_t _pendingForcedType = 0;
    int _pendingSelfProcBp = 0;
    int _activationSerial = 0; // raised at every activation and deactivation: stale work knows itself by it
    Engine::Ref<RandomSodaProjectile> _currentZone;
    SodaSelfZoneTracker _selfZones;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<IHeroSkillCostService> _costService;
    Engine::Owned<SodaZoneButtonPresenter> _button;
    Engine::Owned<SodaThrowLauncher> _launcher;
    std::optional<IdleSkillStateStore> _stateStore;
    bool _isInitialSent = false;
    int _initialSendSerial = 0;
    Lockstep::Subscription _zoneSubscription;
    Lockstep::Subscription _selfZoneSubscription;
};

} // namespace Morvane::Template
