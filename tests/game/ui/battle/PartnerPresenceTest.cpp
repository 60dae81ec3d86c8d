#include "HudFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "relay/RelayClient.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

constexpr uint8_t ModeHuman = 0, ModeBot = 1;

/// The text of each toast asked for, as the plain banner shows it once the toast manager has handed it to the asker.
class ToastTexts final : public Engine::Object {
public:
    void Opened(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>& onShown)
    {
        const Engine::Ref<Engine::Node> banner
            = Engine::TemplateLibrary::Instantiate("toasts/Toast_Default", layer).root;
        const Engine::Ref<ToastBase> toast = banner->GetComponent<ToastBase>();
        toast->Initialize("Toast_Default", key);
        onShown(toast);
        const auto message = banner->FindInChildren([](const Engine::Node& n) { return n.Name() == "toastMsg"; });
        texts.push_back(message->GetComponent<Engine::UI::Label>()->Text());
        banner->Destroy();
    }
    Engine::Node* layer = nullptr;
    std::vector<std::string> texts;
};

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
        told->layer = &canvas->GetNode();
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(told.Get(), &ToastTexts::Opened);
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
        BotMatchSession::Clear();
        partner.reset();
        client = nullptr;
        RelayMatchFixtureOn::TearDown();
    }
    /// This device switches the partner's slot, as the presence tracking of the room's master client does.
    void SwitchPartner(uint8_t mode, uint8_t delaySeconds) { SwitchSlot(1, mode, delaySeconds); }
    void SwitchSlot(int32_t slot, uint8_t mode, uint8_t delaySeconds)
    {
        SwitchSlotControlCommand command;
        command.SlotIndex = slot;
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
    Engine::Owned<ToastTexts> told = Engine::New<ToastTexts>();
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
    // The notice gives the grace that the bot waits for, as the presence tracking keeps it.
    ASSERT_EQ(told->texts.size(), 2u);
    EXPECT_EQ(told->texts[0],
        "Your partner's game lost the connection. A bot takes over the lane if they are not back in 30 seconds.");

    toasts->keys.clear();
    card = PartnerCard();
    ASSERT_TRUE(RunUntil([&] { return Mark(*card) == "BOT"; }));
    SwitchPartner(ModeHuman, 0);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card).empty(); }));
    RunUntil([] { return false; }, nullptr, 1); // nothing more is told while nothing changes
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "toast_partner_bot", "toast_partner_back" }));
}

// A bot that plays the partner's lane wears its own VIP mark on the partner's crown, which tells why the match's speed
// rose as a VIP bot raises it; the partner's own crown comes back with him. The presence tracking's bot rolls its mark
// as it starts, before the slot has turned to bot in the settled frame.
TEST_F(PartnerPresenceTest, ThePartnersCrownIsTheBotsWhileABotPlaysHisLane)
{
    auto card = PartnerCard();
    ASSERT_TRUE(RunUntil([&] { return TextOf(*card, "profileNickname") == "Moss"; }));
    EXPECT_FALSE(Shown(*card, "profileVip"));

    SwitchPartner(ModeBot, 0);
    BotMatchSession::SetBotVip(1, true);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card) == "BOT"; }));
    EXPECT_TRUE(Shown(*card, "profileVip"));
    BotMatchSession::SetBotVip(1, false); // a later bot of the slot that is no VIP
    EXPECT_TRUE(RunUntil([&] { return !Shown(*card, "profileVip"); }));
    BotMatchSession::SetBotVip(1, true);
    EXPECT_TRUE(RunUntil([&] { return Shown(*card, "profileVip"); }));

    SwitchPartner(ModeHuman, 0);
    ASSERT_TRUE(RunUntil([&] { return Mark(*card).empty(); }));
    EXPECT_FALSE(Shown(*card, "profileVip")) << "the partner himself is no VIP";
}

// A duel lane's card tags a rival whose game dropped out as the partner's card marks a partner: away while nobody
// plays his lane, bot while a bot plays it, nothing once he is back. The tag follows the lane's slot, whatever the
// match.
TEST_F(PartnerPresenceTest, ALanesCardTagsItsPlayerAwayThenBotUntilHeIsBack)
{
    const Engine::Ref<Engine::Node> card = Build("ui/battle/pvp/PvPUserInfo");
    card->GetComponent<UI_PvPUserInfoController>()->Setup(1, "", "Moss");
    const auto tag = [&] {
        std::string shown;
        if (Shown(*card, "pvpLaneMark"))
            for (const char* label : { "pvpLaneAwayText", "pvpLaneBotText" })
                if (Shown(*card, label))
                    shown += TextOf(*card, label);
        return shown;
    };
    RunUntil([] { return false; }, nullptr, 0.5);
    EXPECT_EQ(tag(), "");

    SwitchPartner(ModeBot, 30);
    ASSERT_TRUE(RunUntil([&] { return tag() == "AWAY"; }));
    SwitchPartner(ModeBot, 0);
    ASSERT_TRUE(RunUntil([&] { return tag() == "BOT"; }));
    SwitchPartner(ModeHuman, 0);
    ASSERT_TRUE(RunUntil([&] { return tag().empty(); }));

    const int32_t mine = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    const Engine::Ref<Engine::Node> own = Build("ui/battle/pvp/PvPUserInfo");
    own->GetComponent<UI_PvPUserInfoController>()->Setup(mine, "", "Me");
    SwitchSlot(mine, ModeBot, 0);
    ASSERT_TRUE(RunUntil(
        [&] { return PlayerResourceMutation::ReadSlotControlMode(*QuantumViewFrame::Verified(), mine) == ModeBot; }));
    RunUntil([] { return false; }, nullptr, 0.2);
    EXPECT_FALSE(Shown(*own, "pvpLaneMark")) << "the own lane is never tagged";
}

} // namespace
} // namespace Morvane::Template
