/*
 * Covers the rolls that give a hero a soda zone type and the self zones that can come with them.
 * SummonHero puts a hero on the board, Roll builds a command for it, and
 * SpellSummonSystem::Dispatch runs that command as if slot 0 had sent it. The outcome is read from
 * the spend answers in the event sink, from the hero's component and from the number of zones.
 * Player numbers start at 1 and slots at 0, so player 2 is slot 1.
 */
#include "BoardFixture.h"
#include "simulation/commands/HeroDespawnCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/SodaZoneCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/rules/SodaZoneLogic.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/SodaSelfZoneComponent.h"
#include "simulation/systems/spells/SpellSummonSystem.h"

namespace {

using Soda = BoardFixture;

// The loop overwrites the handle at each hero it visits, so with several on the board the last one
// visited is returned. The second summon in the self zone test relies on that being the new hero.
EntityHandle SummonHero(Lockstep::Frame& frame, int32_t player)
{
    HeroSummonCommand summon;
    summon.HeroIndex = 1;
    summon.PlayerIndex = player;
    SpellSummonSystem::HandleHeroSummon(frame, summon);
    EntityHandle hero;
    frame.ForEach<HeroComponent>([&](EntityHandle e, HeroComponent&) { hero = e; });
    return hero;
}

// A selfProcBp of 10000 makes the self zone certain and 0 rules it out, so the tests don't depend
// on luck.
SodaZoneCommand Roll(EntityHandle hero, bool initial, int32_t selfProcBp = 0, int32_t player = 1)
{
    SodaZoneCommand command;
    command.HeroEntity = hero;
    command.PlayerIndex = player;
    command.IsInitial = initial;
    command.SelfProcBp = selfProcBp;
    command.RequestId = 4;
    return command;
}

// Walks back from the newest event to the latest spend answer, so older answers needn't be cleared
// first. The decrement inside the condition lets the unsigned index reach 0 without wrapping. With
// no answer at all it returns 255 and leaves accepted untouched.
uint8_t LastReason(const Lockstep::EventSink& events, uint8_t* accepted = nullptr)
{
    for (size_t i = events.Count(); i-- > 0;)
        if (const auto* e = events.As<EventResourceSpendResolved>(i)) {
            if (accepted != nullptr)
                *accepted = e->Accepted;
            return e->Reason;
        }
    return 255;
}

TEST_F(Soda, RollsFollowTheHeroesRules)
{
    const EntityHandle hero = SummonHero(*frame, 1);
    uint8_t accepted = 0;
    SpellSummonSystem::Dispatch(*frame, 0, Roll(hero, false));
    EXPECT_EQ(LastReason(events, &accepted), 1) << "a re-roll needs a hero with a type";
    SpellSummonSystem::Dispatch(*frame, 0, Roll(hero, true));
    LastReason(events, &accepted);
    EXPECT_EQ(accepted, 1);
    // Kept so that the refused, unpaid roll further down can be shown to leave the type unchanged.
    const int32_t type = frame->TryGet<HeroComponent>(hero)->SodaZoneType;
    EXPECT_GE(type, 1);
    EXPECT_LE(type, 5);
    SpellSummonSystem::Dispatch(*frame, 0, Roll(hero, true));
    EXPECT_EQ(LastReason(events), 1) << "an initial roll for a hero with a type";
    SpellSummonSystem::Dispatch(*frame, 0, Roll(hero, false, 10000));
    EXPECT_EQ(LastReason(events), 1) << "a player's own re-roll may not force the self zone";

    auto priced = Roll(hero, false);
    priced.MagicStoneCost = 30;
    // Half a stone short of 30. Rounding the balance up would let it pass; the refusal carries
    // reason 0, which sets it apart from the rule refusals with reason 1.
    PlayerResourceMutation::WriteMagicStone(*frame, 0, Fixed::FromDecimal("29.5"));
    SpellSummonSystem::Dispatch(*frame, 0, priced);
    EXPECT_EQ(LastReason(events, &accepted), 0);
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(frame->TryGet<HeroComponent>(hero)->SodaZoneType, type);

    // A draw-free re-roll leaves the random stream where it was.
    auto drawFree = Roll(hero, false, 0);
    // This copies the generator's state, so the roll can't move it. Advancing the copy by one draw
    // must then give the frame's state; a second draw for a self zone with no chance would put
    // them apart and change later random results.
    const auto before = frame->Random();
    SpellSummonSystem::Dispatch(*frame, 0, drawFree);
    auto stream = before;
    stream.NextUInt32();
    EXPECT_EQ(frame->Random().State, stream.State) << "only the type was drawn";
}

TEST_F(Soda, SelfZonesReplaceEachOtherAndGoWithTheirHero)
{
    // Slot 1 is played by a bot: slot 0's client may force its self zone.
    G().SlotControlMode1 = 1;
    const EntityHandle first = SummonHero(*frame, 2);
    SpellSummonSystem::Dispatch(*frame, 0, Roll(first, true, 0, 2));
    SpellSummonSystem::Dispatch(*frame, 0, Roll(first, false, 10000, 2));
    EXPECT_EQ(frame->Count<SodaSelfZoneComponent>(), 1);
    const EntityHandle second = SummonHero(*frame, 2);
    SpellSummonSystem::Dispatch(*frame, 0, Roll(second, true, 0, 2));
    // Cleared after the initial roll, so the two changes counted below belong to the replacement
    // alone. The removal comes first, with type 0 and the old owner, followed by the second event.
    events.Clear();
    SpellSummonSystem::Dispatch(*frame, 0, Roll(second, false, 10000, 2));
    EXPECT_EQ(frame->Count<SodaSelfZoneComponent>(), 1) << "both stand at the origin: one zone";
    const auto changes = Raised<EventSodaSelfZoneChangedEvent>();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].SodaType, 0);
    EXPECT_EQ(changes[0].OwnerHero, first);

    events.Clear();
    HeroDespawnCommand despawn;
    despawn.HeroEntity = second;
    despawn.PlayerIndex = 2;
    // The first hero stays on the board but its zone was already replaced, so removing the second
    // hero leaves no zone and raises a single change.
    SpellSummonSystem::HandleHeroDespawn(*frame, despawn);
    EXPECT_EQ(frame->Count<SodaSelfZoneComponent>(), 0);
    EXPECT_EQ(Raised<EventSodaSelfZoneChangedEvent>().size(), 1u);
}

} // namespace
