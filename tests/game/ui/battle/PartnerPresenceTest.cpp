#include "HudFixture.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "relay/RelayClient.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <memory>

namespace Morvane::Template {
namespace {

constexpr uint8_t ModeHuman = 0, ModeBot = 1;

/// An online co-op match over a relay in this process: this device opened the room and its match, a partner's plain
/// runner joined it. The HUD's partner card watches the partner's slot, whose control mode this device switches as
/// the master client's presence tracking does when the partner's game drops out.
class PartnerPresenceTest : public Testing::RelayMatchFixtureOn<Testing::HudFixture> {
protected:
    void SetUp() override
    {
        RelayMatchFixtureOn::SetUp();
        UseUserData();
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        client = JoinRoom("device", "coop", 2);
        auto start = service->StartSession(client, [](RuntimeConfig& config) { config.Seed = 5; }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone() && LocalPlayerSlotResolver::IsResolved(); }));
        auto player = std::make_shared<RuntimePlayer>();
        player->Nickname = "Moss";
        StartPartner(JoinRoom("partner", "coop", 2), std::make_shared<RuntimeConfig>(), std::move(player));
        ASSERT_TRUE(RunUntil([] {
            const Lockstep::Frame* frame = QuantumViewFrame::Verified();
            return frame && frame->GetPlayerData<RuntimePlayer>(1);
        }));
    }
    void TearDown() override
    {
        partner.reset();
        client = nullptr;
        RelayMatchFixtureOn::TearDown();
    }
    /// This device switches the partner's slot, as the presence tracking of the room's master client does.
    void SwitchPartner(uint8_t mode, uint8_t delaySeconds)
    {
        SwitchSlotControlCommand command;
        command.SlotIndex = 1;
        command.TargetMode = mode;
        command.DelaySeconds = delaySeconds;
        QuantumViewFrame::RunningGame()->Send(LocalPlayerSlotResolver::UserSlot(), command);
    }
    /// The partner's card of a new HUD; the HUD before it goes.
    Engine::Ref<Engine::Node> PartnerCard()
    {
        if (hud)
            hud->Destroy();
        hud = Build("ui/battle/BattleHud");
        Tick();
        return Find(*hud, "partnerProfile");
    }
    /// The card's mark as it shows: the text of the labels shown over it, "" while it is hidden.
    static std::string Mark(const Engine::Node& card)
    {
        std::string shown;
        if (Shown(card, "partnerAwayMark"))
            for (const char* label : { "partnerAwayText", "partnerBotText" })
                if (Shown(card, label))
                    shown += TextOf(card, label);
        return shown;
    }

    Engine::Owned<Relay::RelayClient> client;
    Engine::Ref<Engine::Node> hud;
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
};

// The partner's game drops out: the slot waits for its bot with nobody playing it, then the bot plays it, then the
// partner comes back. The card says each, and so does a toast, once per change; a HUD made meanwhile, as a rejoining
// player's is, shows the bot at once.
TEST_F(PartnerPresenceTest, ThePartnersCardAndAToastTellWhetherThePartnerABotOrNobodyPlaysHisLane)
{
    auto card = PartnerCard();
    ASSERT_TRUE(RunUntil([&] { return TextOf(*card, "profileNickname") == "Moss"; }));
    EXPECT_EQ(Mark(*card), "");

    SwitchPartner(ModeBot, 30);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card) == "AWAY"; }));
    SwitchPartner(ModeBot, 0);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card) == "BOT"; }));
    EXPECT_EQ(TextOf(*card, "profileNickname"), "Moss") << "the card still names the player whose lane it is";
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "toast_partner_away", "toast_partner_bot" }));

    toasts->keys.clear();
    card = PartnerCard();
    ASSERT_TRUE(RunUntil([&] { return Mark(*card) == "BOT"; }));
    SwitchPartner(ModeHuman, 0);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card).empty(); }));
    RunUntil([] { return false; }, nullptr, 1); // nothing more is told while nothing changes
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "toast_partner_bot", "toast_partner_back" }));
}

} // namespace
} // namespace Morvane::Template
