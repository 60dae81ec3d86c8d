/*
 * Checks how buffs add up on one unit and how ally-wide buffs reach several. A UnitBuffHandler
 * keeps the buffs laid on its unit by caster and type, and its totals show up in the unit's
 * UnitInfo; a BuffManager holds ally-wide buffs and passes them to the units registered with it.
 * For each type, a unit's total is the sum of its stacking values plus the largest non-stacking
 * one. The fixture builds units with a bound handler and casters as activated skills, and the
 * tests then lay, replace and remove buffs, comparing totals after the changes.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/buffs/BuffManager.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/common/StatModifier.h"
#include "game/battle/units/common/UnitInfo.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Morvane::Template {

/// An allied unit standing for a hero view: it has a buff table, live stats and an owner slot.
class BuffedAlly final : public Engine::Component, public IAllyUnit, public ICellPlaceable {
public:
    FIELDS(BuffedAlly)
    Engine::Owned<UnitInfo> info = Engine::New<UnitInfo>();
    // Compared with a scoped buff's OwnerPlayerIndex through OwnerPlayerIndex() below, so it
    // decides which owner-scoped buffs reach this unit.
    int32_t slot = 0;
    // OnFacingChanged returns a reference, so the event has to be a member that lives as long as
    // the unit.
    Engine::Event<> facing;

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
    // Hands out the same object the tests read through `info`, so whatever the handler writes
    // there is visible to them.
    Engine::Ref<UnitInfo> GetUnitInfo() const override { return info; }
    Engine::Ref<Engine::Node> GetFacingTarget() const override { return NodeRef(); }
    Engine::Event<>& OnFacingChanged() override { return facing; }
    int32_t OwnerPlayerIndex() const override { return slot; }
    // The cell methods are inert: there is no current cell, and placing or moving reports failure,
    // which keeps these tests independent of a map.
    Engine::Ref<MapCell> CurrentCell() const override { return {}; }
    bool PlaceOnCell(const Engine::Ref<MapCell>&) override { return false; }
    void UnregisterFromCell() override { }
    void OnDragBegin() override { }
    bool MoveToCell(const Engine::Ref<MapCell>&) override { return false; }
    bool IsMoving() const override { return false; }
};

/// A skill that lays buffs in its own name.
class CasterSkill final : public BaseSkill, public IUnit {
public:
    // Being both a skill and a unit lets one object be passed as the caster and also carry the
    // ownership given to Activate.
    FIELDS(CasterSkill)
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
};

namespace {

using Engine::Ref;

// By default a buff stacks and targets all allies. Fields not set here, such as the owner scope,
// keep the defaults of BuffInfo.
BuffInfo Buff(EBuffType type, float value, bool nonStacking = false,
    EBuffTargetCondition condition = EBuffTargetCondition::AllAllies)
{
    BuffInfo info;
    info.Type = type;
    info.Value = value;
    info.NonStacking = nonStacking;
    info.TargetCondition = condition;
    return info;
}

class BuffTest : public Engine::Testing::SceneFixture {
protected:
    Ref<BuffedAlly> Ally(int32_t slot)
    {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("ally");
        const auto ally = node->AddComponent<BuffedAlly>();
        ally->slot = slot;
        // The handler is bound to this ally's UnitInfo before any buff is laid, so modifier totals
        // read from the ally are the handler's results.
        node->AddComponent<UnitBuffHandler>()->Initialize(ally->GetUnitInfo());
        return ally;
    }
    Ref<IUnit> Caster(bool local = true)
    {
        // Each call makes a new skill on its own node, so two calls count as two different
        // casters; to replace a buff, a test must pass the same Ref again.
        const auto skill = Engine::SceneManager::ActiveScene().CreateRoot("caster")->AddComponent<CasterSkill>();
        SkillContext context;
        // This flag is what separates the casters this client decides for from the remote ones in
        // the local authority values.
        context.IsLocalOwner = local;
        skill->Activate(SkillData(), context, "caster");
        return Ref<IUnit>(skill);
    }
    static Ref<UnitBuffHandler> Handler(const Ref<BuffedAlly>& ally) { return ally->GetComponent<UnitBuffHandler>(); }
};

TEST_F(BuffTest, StackingBuffsAddUpAndOnlyTheLargestNonStackingOneCounts)
{
    const auto ally = Ally(0);
    const auto handler = Handler(ally);
    const Ref<IUnit> a = Caster(), b = Caster(), c = Caster(), d = Caster();
    handler->ApplyBuff(a, Buff(EBuffType::Attack, 0.1f));
    handler->ApplyBuff(b, Buff(EBuffType::Attack, 0.2f));
    handler->ApplyBuff(c, Buff(EBuffType::Attack, 0.3f, true));
    handler->ApplyBuff(d, Buff(EBuffType::Attack, 0.5f, true));
    handler->ApplyBuff(a, Buff(EBuffType::CriticalChance, 0.05f));
    // The stacking 0.1 and 0.2 add up to 0.3, and of the non-stacking 0.3 and 0.5 only 0.5 counts,
    // giving 0.8.
    EXPECT_NEAR(ally->info->GetTotalModifier().AttackRate, 0.8f, 1e-6f);
    EXPECT_NEAR(ally->info->GetTotalModifier().CriticalChanceFlat, 0.05f, 1e-6f);

    handler->ApplyBuff(b, Buff(EBuffType::Attack, 0.0f)); // the same caster again: only the second counts
    // The 0.2 of `b` is now 0, so 0.1 + 0 + 0.5 leaves 0.6.
    EXPECT_NEAR(handler->GetTotalBuffValue(EBuffType::Attack), 0.6f, 1e-6f);
    // Takes off both types that `a` laid, attack and critical chance, which leaves the
    // non-stacking 0.5 of `d` as the attack total.
    handler->RemoveAllBuffsFrom(a);
    EXPECT_NEAR(ally->info->GetTotalModifier().AttackRate, 0.5f, 1e-6f);
    EXPECT_FALSE(handler->HasBuff(EBuffType::CriticalChance));
    handler->Clear();
    // Compared exactly: clearing must bring the modifier in UnitInfo back to 0, not just close to
    // it.
    EXPECT_EQ(ally->info->GetTotalModifier().AttackRate, 0.0f);
}

TEST_F(BuffTest, AClientCountsOnlyTheCastersItDecidesFor)
{
    const auto handler = Handler(Ally(0));
    handler->ApplyBuff(Caster(true), Buff(EBuffType::AttackSpeed, 0.25f));
    handler->ApplyBuff(Caster(false), Buff(EBuffType::AttackSpeed, 1.0f));
    handler->ApplyBuff(Caster(false), Buff(EBuffType::AttackSpeed, 0.75f, true));
    // The local values leave out both remote casters, so the non-stacking maximum is 0 although
    // 0.75 lies on the unit. The full total below counts all three: 0.25 + 1.0 + 0.75 = 2.0.
    const auto local = handler->GetLocalAuthorityBuffValues(EBuffType::AttackSpeed);
    EXPECT_FLOAT_EQ(local.StackSum, 0.25f);
    EXPECT_FLOAT_EQ(local.NonStackMax, 0.0f);
    EXPECT_FLOAT_EQ(handler->GetTotalBuffValue(EBuffType::AttackSpeed), 2.0f);
}

TEST_F(BuffTest, AllyWideBuffsReachUnitsRegisteredLaterAndOnlyTheirOwnersWhenScoped)
{
    const auto manager = Engine::New<BuffManager>();
    const Ref<IUnit> aura = Caster();
    BuffInfo scoped = Buff(EBuffType::Attack, 0.2f, false, EBuffTargetCondition::AllHeroes);
    // The owner index matters together with this flag; the mana buffs below are laid without it
    // and reach both slots.
    scoped.OwnerScoped = true;
    scoped.OwnerPlayerIndex = 0;
    manager->RegisterAllyBuff(aura, scoped);
    manager->RegisterAllyBuff(aura, Buff(EBuffType::ManaRecovery, 0.2f, true));
    manager->RegisterAllyBuff(Caster(), Buff(EBuffType::ManaRecovery, 0.3f, true));
    // The global total adds up both registrations, 0.2 + 0.3, even though they are non-stacking.
    // Only the unit's own handler reduces them to the largest, which is why the check on `theirs`
    // expects 0.3.
    EXPECT_FLOAT_EQ(manager->GetGlobalBuffTotal(EBuffType::ManaRecovery), 0.5f);

    const auto mine = Ally(0);
    const auto theirs = Ally(1);
    // The units join after the buffs were registered, so registering a unit has to apply the buffs
    // already held.
    manager->RegisterAllyUnit(Ref<IUnit>(mine));
    manager->RegisterAllyUnit(Ref<IUnit>(theirs));
    EXPECT_FLOAT_EQ(mine->info->GetTotalModifier().AttackRate, 0.2f);
    EXPECT_FLOAT_EQ(theirs->info->GetTotalModifier().AttackRate, 0.0f);
    EXPECT_FLOAT_EQ(Handler(theirs)->GetTotalBuffValue(EBuffType::ManaRecovery), 0.3f);

    // Removal goes by caster and type and must also reach units that already carry the buff.
    manager->UnregisterAllyBuff(aura, EBuffType::Attack);
    EXPECT_FLOAT_EQ(mine->info->GetTotalModifier().AttackRate, 0.0f);
}

TEST_F(BuffTest, EveryTotalFollowsEachBuffLaidReplacedOrTakenOff)
{
    // After each change, every type's total is what the buffs on the unit then add up to, types the change did not
    // name included, and a type outside the named ones as well.
    const auto ally = Ally(0);
    const auto handler = Handler(ally);
    const Ref<IUnit> a = Caster(), b = Caster();
    // A value outside the named types, to show that the handler's totals are not limited to them.
    const auto unnamed = static_cast<EBuffType>(42);
    // Steps are cumulative: each change starts from the state the previous one left, so reordering
    // or removing a step alters the totals expected after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<EBuffType, float>> totals; // types not listed: 0
    };
    const std::vector<Step> steps {
        { "a lays two types", [&] {
             // The values used in these steps are sums of powers of two, so float addition is
             // exact and the totals can be compared with EXPECT_EQ.
             handler->ApplyBuff(a, Buff(EBuffType::UltimateCooldown, 0.25f));
             handler->ApplyBuff(a, Buff(EBuffType::ManaRecovery, 0.5f, true));
         },
            { { EBuffType::UltimateCooldown, 0.25f }, { EBuffType::ManaRecovery, 0.5f } } },
        { "b adds to one and lays an unnamed type", [&] {
             // The 0.5 joins the 0.25 of `a` to make 0.75. When `a` later replaces its share with
             // 0.125 the total is 0.625, and when `b` takes its own off, 0.125 remains.
             handler->ApplyBuff(b, Buff(EBuffType::UltimateCooldown, 0.5f));
             handler->ApplyBuff(b, Buff(unnamed, 2.0f));
         },
            { { EBuffType::UltimateCooldown, 0.75f }, { EBuffType::ManaRecovery, 0.5f }, { unnamed, 2.0f } } },
        { "a replaces its own", [&] { handler->ApplyBuff(a, Buff(EBuffType::UltimateCooldown, 0.125f)); },
            { { EBuffType::UltimateCooldown, 0.625f }, { EBuffType::ManaRecovery, 0.5f }, { unnamed, 2.0f } } },
        { "b takes one off", [&] { handler->RemoveBuff(EBuffType::UltimateCooldown, b); },
            { { EBuffType::UltimateCooldown, 0.125f }, { EBuffType::ManaRecovery, 0.5f }, { unnamed, 2.0f } } },
        { "a takes off what it has not laid", [&] { handler->RemoveBuff(EBuffType::Attack, a); },
            { { EBuffType::UltimateCooldown, 0.125f }, { EBuffType::ManaRecovery, 0.5f }, { unnamed, 2.0f } } },
        { "a goes, taking both its types", [&] { handler->RemoveAllBuffsFrom(a); }, { { unnamed, 2.0f } } },
        { "b lays again, then all is cleared", [&] {
             handler->ApplyBuff(b, Buff(EBuffType::UltimateCooldown, 0.5f));
             handler->Clear();
         },
            {} },
        { "a lays again, then the unit is set up anew", [&] {
             handler->ApplyBuff(a, Buff(EBuffType::UltimateCooldown, 0.5f));
             // Setting the handler up again with the same UnitInfo must drop the buffs it held, so
             // all totals return to 0.
             handler->Initialize(ally->GetUnitInfo());
         },
            {} },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Values from 0 to UltimateCooldown are taken as types directly, and one extra pass stands
        // for the unnamed type. A type numbered above UltimateCooldown would not be visited, so
        // the bound has to follow the enum.
        for (int type = 0; type <= static_cast<int>(EBuffType::UltimateCooldown) + 1; ++type) {
            const auto buffType = type <= static_cast<int>(EBuffType::UltimateCooldown) ? static_cast<EBuffType>(type)
                                                                                          : unnamed;
            // A type the step does not list is expected to be 0, so a change that leaks into
            // another type fails here.
            float expected = 0.0f;
            for (const auto& [listed, total] : step.totals)
                if (listed == buffType)
                    expected = total;
            EXPECT_EQ(handler->GetTotalBuffValue(buffType), expected) << "type " << static_cast<int>(buffType);
        }
    }
}

} // namespace
} // namespace Morvane::Template
