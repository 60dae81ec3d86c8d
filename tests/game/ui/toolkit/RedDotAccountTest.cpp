/*
 * Checks the red-dot rules for notices, mail, account rewards and the daily buff against made-up
 * server answers, model setters and a clock set by hand. Each test loads a small graph through the
 * fixture first, so the nodes are in place before data arrives, then changes the data and asks
 * IsNotice again. Server data goes in through Answer, which hands parsed JSON to ServerMy as a
 * response with status 200. Where the push itself matters, a BadgeListener records what
 * OnChangeNotice sends.
 */
#include "RedDotFixture.h"
#include "engine/base/DateTime.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/JsonValue.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/lobby/UserDailyBuffModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_Notice.h"

namespace Morvane::Template::Testing {
namespace {

class RedDotAccountTest : public RedDotFixture {
protected:
    void SetUp() override
    {
        RedDotFixture::SetUp();
        ServerMy::Init();
    }
    static void Answer(const std::string& data)
    {
        ServerMy::HandleResponseReceived(200, "", Engine::JsonValue::Parse(data));
    }
    // A comma goes before each object except the first, so an empty list of ids still gives a
    // valid empty array. Ids are pasted in unescaped and must hold no quotes or backslashes.
    static void Notices(const std::vector<std::string>& ids)
    {
        std::string list;
        for (const auto& id : ids)
            list += std::string(list.empty() ? "" : ",") + R"({"_id": ")" + id + R"(", "title": "t", "content": "c"})";
        Answer(R"({"notices": [)" + list + "]}");
    }
    // Returns null for an unknown key. IsRead answers false for null, so a failed lookup shows up
    // as a failed EXPECT_TRUE.
    static const NoticeInfo* FindNotice(std::string_view key)
    {
        for (const auto& notice : ServerMy::Notice().Notices())
            if (notice.Key == key)
                return &notice;
        return nullptr;
    }
    static std::string StoredReadKeys()
    {
        return Engine::DataFolder::Current().Preferences().GetString("Notice_ReadKeys");
    }
};

TEST_F(RedDotAccountTest, AnOpenedNoticeStaysReadAcrossARestartUntilTheServerDropsIt)
{
    Engine::DataFolder::Current().Preferences().SetString("Notice_ReadKeys", "\n\nb\n\n");
    LoadGraph(R"([{"name": "Notice", "type": "RedDotData_Notice"}])");
    auto& node = Node<RedDotData_Notice>("Notice");
    EXPECT_FALSE(node.IsNotice()) << "no notices at all";
    Notices({ "a", "b" });
    EXPECT_TRUE(node.IsRead(FindNotice("b"))) << "empty lines load as no keys";
    EXPECT_FALSE(node.IsRead(nullptr));
    EXPECT_TRUE(node.IsNotice());

    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    node.MarkRead(FindNotice("a"));
    // b was already read from the preferences, so reading a leaves nothing unread and the one push
    // is false.
    EXPECT_EQ(listener->heard, (std::vector<bool> { false }));
    node.MarkRead(FindNotice("a"));
    EXPECT_EQ(listener->heard.size(), 1u) << "a second open changes nothing";
    EXPECT_FALSE(Engine::DataFolder::Current().Preferences().HasUnsavedChanges()) << "saved at once";

    // Loading the graph a second time plays the restart, so the node is looked up again instead of
    // using the old reference.
    RedDotGraph::Unload();
    LoadGraph(R"([{"name": "Notice", "type": "RedDotData_Notice"}])");
    auto& restarted = Node<RedDotData_Notice>("Notice");
    Notices({ "a", "b" });
    EXPECT_FALSE(restarted.IsNotice()) << "both read before the restart";
    // This answer lacks a, so its key leaves the stored text, while b is kept and c counts as
    // unread.
    Notices({ "b", "c" });
    EXPECT_TRUE(restarted.IsNotice()) << "c is new";
    EXPECT_EQ(StoredReadKeys(), "b") << "a was dropped by the server";
}

TEST_F(RedDotAccountTest, TheMailboxLightsForUnreceivedMailOnly)
{
    LoadGraph(R"([{"name": "Mail", "type": "RedDotData_Mail"}])");
    auto& node = Node("Mail");
    Answer(R"({"userMailData": [{"mail_uuid": "m1", "received": true}]})");
    EXPECT_FALSE(node.IsNotice());
    // m1 is repeated as received, so only m2 can light the dot.
    Answer(R"({"userMailData": [{"mail_uuid": "m1", "received": true}, {"mail_uuid": "m2", "received": false}]})");
    EXPECT_TRUE(node.IsNotice());
}

TEST_F(RedDotAccountTest, TheAccountMenuAsksForALinkThenForItsRewardThenForTheCommunityReward)
{
    LoadGraph(R"([
{"name": "Reward", "type": "RedDotData_AccountLinkReward"},
{"name": "Discord", "type": "RedDotData_DiscordReward"},
{"name": "Link", "type": "RedDotData_AccountLink", "values": {"_LinkedRedDotList": ["Reward"]}}
])");
    EXPECT_TRUE(Node("Link").IsNotice()) << "a guest is asked to link";
    EXPECT_FALSE(Node("Reward").IsNotice()) << "no reward before the link";
    Answer(R"({"userData": {"linkAccountData": [{"platform_type": "AOS", "platform_user_id": "g1"}]}})");
    EXPECT_TRUE(Node("Reward").IsNotice());
    EXPECT_TRUE(Node("Link").IsNotice()) << "lit through its reward";
    data->UserInfoModel()->SetAccountLinkRewardClaimed(true);
    EXPECT_FALSE(Node("Reward").IsNotice());
    EXPECT_FALSE(Node("Link").IsNotice());

    // Link does not list Discord, so this dot is still lit after Link has gone dark.
    EXPECT_TRUE(Node("Discord").IsNotice());
    data->UserInfoModel()->SetDiscordRewardClaimed(true);
    EXPECT_FALSE(Node("Discord").IsNotice());
}

TEST_F(RedDotAccountTest, TheDailyBuffWaitsOutItsPauseAndStopsAtTheDailyLimit)
{
    const auto clock = hub->GetEvent<TimeEventChannel>();
    clock->SetClock(*Engine::DateTime::ParseIso("2026-12-28T12:00:00Z"));
    const Engine::DateTime now = clock->GetNow();
    LoadGraph(R"([{"name": "Buff", "type": "RedDotData_DailyBuff"}])");
    auto& node = Node("Buff");
    EXPECT_TRUE(node.IsNotice()) << "never drawn";
    const auto model = data->UserDailyBuffModel();
    // 300 - 299.5 leaves half a second, which no longer counts as waiting; the next draw leaves
    // 300 - 298 = 2 seconds and does.
    model->AddAcquiredBuff(1, now.AddSeconds(-299.5));
    EXPECT_TRUE(node.IsNotice()) << "less than a whole second left of the default 300";
    model->AddAcquiredBuff(2, now.AddSeconds(-298));
    EXPECT_FALSE(node.IsNotice());

    const auto listener = Engine::New<BadgeListener>();
    node.OnChangeNotice.Subscribe(listener.Get(), &BadgeListener::Heard);
    clock->OnSecondChanged.Raise(now);
    EXPECT_TRUE(listener->heard.empty()) << "no change, no notice";
    // Two seconds on, the last draw is exactly 300 seconds old and the pause is over.
    clock->SetClock(now.AddSeconds(2));
    clock->OnSecondChanged.Raise(now.AddSeconds(2));
    EXPECT_EQ(listener->heard, (std::vector<bool> { true }));

    // Draws an hour before noon fall on the same date and are long past the pause, so it is the
    // limit that puts the dot out.
    for (int buff = 3; model->TodayAcquireCount() < 10; ++buff)
        model->AddAcquiredBuff(buff, now.AddHours(-1));
    EXPECT_FALSE(node.IsNotice()) << "ten draws a day";
}

} // namespace
} // namespace Morvane::Template::Testing
