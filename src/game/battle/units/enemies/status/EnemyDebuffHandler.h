#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/enemies/status/IDebuffProcessor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// The debuffs on one enemy as this client shows them: one entry per type and owner, aged once per second of the
/// match's time from the spawn on, with one processor per type that draws it, adds its hit bonus and, for burn and
/// HP-ratio damage, deals its damage from the client that applied it.
class EnemyDebuffHandler final : public Engine::Component, public IDebuffHandler {
public:
    FIELDS(EnemyDebuffHandler)

    /// Seconds of the match's time between two ticks of the debuffs.
    static constexpr double TickIntervalSeconds = 1;
    static constexpr std::array<EDebuffType, 5> ControlDebuffTypes { EDebuffType::Stun, EDebuffType::Slow,
        EDebuffType::Freeze, EDebuffType::Airborne, EDebuffType::Ice };

    EnemyDebuffHandler();

    void Initialize(const Engine::Ref<IUnit>& enemy) override;
    void ApplyDebuff(const Engine::Ref<IUnit>& owner, const DebuffInfo& info) override;
    bool HasDebuff(EDebuffType type) const override;
    int32_t GetDebuffStack(EDebuffType type, const Engine::Ref<IUnit>& owner) const override;
    float GetDebuffValue(EDebuffType type, const Engine::Ref<IUnit>& owner) const override;
    const DebuffMap& GetAllDebuffs() const override { return _debuffDatabase; }
    float ProcessHitDamage(const DamageInfo& info) override;

    bool HasControlDebuff() const;
    /// Where the state that a hit asks first lies, so that a hit on its way can ask memory for it ahead.
    const void* HitStateLine() const { return &_presentTypes; }
    /// Σ `Value0` × `Stack` over the defence-down entries with a value.
    float GetTotalDefenseReduction() const;
    void RemoveDebuff(EDebuffType type, const Engine::Ref<IUnit>& owner);
    /// Empties every type without telling its processor.
    void Clear();
    /// At despawn: every present type's processor hears its end once, then all is emptied.
    void RemoveAllWithNotify();
    /// One second's ageing; the loop calls it.
    void Tick();

    /// Whether a hit with an element has found no elemental synergy table; set at the first such hit.
    static bool SynergySpecMissingWarned() { return _synergySpecMissingWarned; }

protected:
    void OnDisable() override;

private:
    Engine::Task<> TickLoopAsync(Engine::CancellationToken token);
    /// One more than the largest debuff type.
    static constexpr size_t TypeCount = static_cast<size_t>(EDebuffType::CurrentHpRatioDamage) + 1;
    /// Every type beyond the known ones shares the top bit.
    static constexpr uint32_t OtherTypesBit = uint32_t(1) << 31;
    static_assert(TypeCount < 31);
    static constexpr uint32_t BitOf(EDebuffType type)
    {
        return static_cast<size_t>(type) < TypeCount ? uint32_t(1) << static_cast<uint32_t>(type) : OtherTypesBit;
    }

    IDebuffProcessor* ProcessorOf(EDebuffType type) const;
    /// Brings the type's bit in `_presentTypes` in line with its bucket after the bucket changed.
    void UpdatePresence(EDebuffType type);
    void StopTicking();

    DebuffMap _debuffDatabase;
    std::array<std::unique_ptr<IDebuffProcessor>, TypeCount> _processors;
    /// The types with a processor that adds to a hit's damage.
    uint32_t _hitBonusTypes = 0;
    /// The types with at least one entry: what every hit asks first, answered without walking the database.
    uint32_t _presentTypes = 0;
    /// `GetTotalDefenseReduction` until a defence-down entry changes.
    mutable float _defenseReduction = 0;
    mutable bool _defenseReductionKnown = false;
    std::vector<std::pair<EDebuffType, Engine::Ref<IUnit>>> _toRemoveBuffer;
    std::vector<Engine::Ref<IUnit>> _ownerBuffer;
    Engine::Ref<IUnit> _enemy;
    std::optional<Engine::CancellationSource> _tickCts;
    static inline bool _synergySpecMissingWarned = false;
};

} // namespace Morvane::Template
