/*
 * Feeds server answers to the account state and checks what the state, its events and the
 * remembered entries hold afterwards. Most cases hand a parsed data object straight to
 * ServerMy::HandleResponseReceived through Route; the first goes through CavrixTransport with
 * scripted answers, and the last talks to a started local backend. The state is reached through
 * static calls and lasts for a whole case, so later answers build on earlier ones and the order of
 * the Route calls matters. EventLog writes the account and mail events into one list, which lets a
 * case check their order as well as their number.
 */
#include "game/backend/account/ServerMy.h"

#include "BackendClientFixture.h"
#include "GuestLogin.h"
#include "game/backend/api/CX.h"
#include "game/core/Crypto.h"

namespace BackendClientTesting {
namespace {

using Engine::JsonValue;
using Engine::Testing::HttpAnswer;
using namespace Morvane::Template;

/// Counts the account state's events, in the order they came.
class EventLog final : public Engine::Object {
public:
    // Logging starts at construction, so a case creates the log just before the answers it wants
    // to observe; anything raised earlier is not in `seen`.
    EventLog()
    {
        auto& info = ServerMy::Info();
        info.OnChangedNickName.Subscribe(this, &EventLog::NickName);
        info.OnChangedPlatformLink.Subscribe(this, &EventLog::Links);
        info.OnUpdateUserData.Subscribe(this, &EventLog::Updated);
        ServerMy::Post().OnChangedMailData.Subscribe(this, &EventLog::Mail);
    }
    std::vector<std::string> seen;

private:
    void NickName() { seen.push_back("nick"); }
    void Links() { seen.push_back("links"); }
    void Updated() { seen.push_back("updated"); }
    void Mail() { seen.push_back("mail"); }
};

class ServerMyTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        EnterPlayModeWithTestKeys();
    }

    // Skips the transport. `data` is the inner data object, not the whole answer around it, and
    // the message is passed empty. The state can be checked on the next line without running a
    // frame, and an error thrown while reading comes out of this call.
    static void Route(std::string_view data, int code = 200)
    {
        ServerMy::HandleResponseReceived(code, "", JsonValue::Parse(data));
    }
};

// Both answers have HTTP status 200, so the `code` inside the body decides. Body code 200 sets the
// name to Ana although hasError is true; body code 201 leaves Ana in place although it carries Bo.
// The scripted answers are used up in order, one for each Post.
TEST_F(ServerMyTest, OnlyCode200AnswersReachTheStateWhateverTheirErrorFlag)
{
    ScriptedServer server({
        HttpAnswer(200, "", R"({"code":200,"hasError":true,"data":{"userDataObject":{"nick_name":"Ana"}}})"),
        HttpAnswer(200, "", R"({"code":201,"data":{"userDataObject":{"nick_name":"Bo"}}})"),
    });
    Run(CavrixTransport::Post("/v1/x", {}, RequestMode::PlainWrapped));
    EXPECT_EQ(ServerMy::Info().NickName(), "Ana");
    Run(CavrixTransport::Post("/v1/x", {}, RequestMode::PlainWrapped));
    EXPECT_EQ(ServerMy::Info().NickName(), "Ana");
}

TEST_F(ServerMyTest, LinksAreReplacedWholeButAnEmptyListKeepsThem)
{
    const auto log = Engine::New<EventLog>();
    // Link types are read leniently: lower-case "aos" gives AOS and the number "2" gives iOS,
    // while "weird" is dropped, so three entries leave two links.
    Route(R"({"userData":{"gamerId":"g"},"linkAccountData":[{"platform_type":"aos","platform_user_id":"a"},)"
          R"({"platform_type":"weird"},{"platform_type":"2","platform_user_id":"i"}]})");
    auto& info = ServerMy::Info();
    ASSERT_EQ(info.LinkAccountSchemaDatas.size(), 2u) << "a type that is no platform is dropped";
    EXPECT_EQ(info.LinkAccountSchemaDatas[0].platform_type, EAccountPlatformType::AOS);
    EXPECT_EQ(info.LinkAccountSchemaDatas[1].platform_type, EAccountPlatformType::iOS);
    EXPECT_TRUE(info.HasPlatformLink());

    Route(R"({"userData":{"gamerId":"g"},"linkAccountData":[]})");
    EXPECT_EQ(info.LinkAccountSchemaDatas.size(), 2u);
    Route(R"({"linkAccountData":[{"platform_type":"GUEST","platform_user_id":"d"}]})");
    EXPECT_EQ(info.LinkAccountSchemaDatas.size(), 2u) << "an answer without userData is no login answer";
    // An empty userData object is enough to make this a login answer. Its single entry replaces
    // both earlier links instead of joining them, so the size goes from 2 to 1.
    Route(R"({"userData":{},"linkAccountData":[{"platform_type":"GUEST","platform_user_id":"d"}]})");
    ASSERT_EQ(info.LinkAccountSchemaDatas.size(), 1u);
    // Without an argument, a guest link does not count as a platform link; it is found only when
    // GUEST is asked for.
    EXPECT_FALSE(info.HasPlatformLink());
    EXPECT_TRUE(info.HasPlatformLink(EAccountPlatformType::GUEST));
    // Both replacements raise "links" before "updated". The two answers between them, which leave
    // the links alone, add just one "updated" together.
    EXPECT_EQ(log->seen, (std::vector<std::string> { "links", "updated", "updated", "links", "updated" }));
}

TEST_F(ServerMyTest, AccountMembersApplyOnlyWhenPresentAndNotEmpty)
{
    const auto log = Engine::New<EventLog>();
    auto& info = ServerMy::Info();
    // Preset because the answer below names no heart count: 4 must survive, which shows that a
    // counter missing from daily_data is left alone and not set to 0. The unrelated key "Other"
    // changes neither counter.
    info.TodayPurchaseHeartCount = 4;
    Route(R"({"userDataObject":{"nick_name":"Ana","nick_name_change_count":2,"is_banned":true,"account_idx":9,)"
          R"("daily_data":[{"key":"purchasegold","count":3},{"key":"Other","count":8}],"fcm_token":["t1"],)"
          R"("last_login_platform_type":"AOS","createdAt":"2026-01-02T03:04:05Z"}})");
    EXPECT_EQ(info.NickName(), "Ana");
    EXPECT_EQ(info.NickNameChangeCount, 2);
    EXPECT_TRUE(info.IsBanned);
    EXPECT_EQ(info.AccountIdx, 9);
    EXPECT_EQ(info.TodayPurchaseGoldCount, 3);
    EXPECT_EQ(info.TodayPurchaseHeartCount, 4);
    EXPECT_EQ(info.FcmTokens, std::vector<std::string> { "t1" });
    EXPECT_EQ(info.LastLoginPlatformType, EAccountPlatformType::AOS);
    EXPECT_EQ(info.CreatedAt, "2026-01-02T03:04:05Z");
    // One answer that changes many members still raises one "updated", and it comes after "nick".
    EXPECT_EQ(log->seen, (std::vector<std::string> { "nick", "updated" }));

    // The empty name, the empty token list and the null flag are treated as absent. The platform
    // type is present, so it does replace AOS, but "aos" matches no name in its exact case and
    // becomes UNKNOWN, unlike the types in linkAccountData.
    Route(R"({"userDataObject":{"nick_name":"","fcm_token":[],"is_banned":null,"last_login_platform_type":"aos"}})");
    EXPECT_EQ(info.NickName(), "Ana");
    EXPECT_EQ(info.FcmTokens.size(), 1u);
    EXPECT_TRUE(info.IsBanned);
    EXPECT_EQ(info.LastLoginPlatformType, EAccountPlatformType::UNKNOWN) << "read by exact name only";

    // The string "yes" is no boolean, so reading throws. Nothing is rolled back: gamerId is
    // already set and memo is never reached, so whoever catches this error holds a partly updated
    // account.
    EXPECT_THROW(Route(R"({"userDataObject":{"gamerId":"kept","is_banned":"yes","memo":"never"}})"), Engine::JsonError);
    EXPECT_EQ(info.GamerId, "kept") << "members before the bad one stay applied";
    EXPECT_EQ(info.Memo, "");
}

TEST_F(ServerMyTest, TheTokenGamerIdAndLanguageAreRememberedEncrypted)
{
    Route(R"({"userData":{"access_token":"tok","gamerId":"g1","language":"ko"}})");
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_TOKEN"), "tok");
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_GAMER_ID"), "g1");
    EXPECT_EQ(ServerMy::Info().GetSystemLanguageCultureCode(), "ko");
    EXPECT_FALSE(Preferences().HasUnsavedChanges()) << "each write is saved at once";
    // Reads the stored entry past Crypto, under the name it really has in the preferences, to see
    // that the plain token does not appear in it.
    EXPECT_EQ(Preferences().GetString(Crypto::EntryName("LAST_LOGIN_TOKEN")).find("tok"), std::string::npos);

    // Sets the gamer id both in the live state and in the remembered entry, replacing the "g1" of
    // the login above.
    ServerMy::Info().SetBanIdentity(JsonValue::Parse(R"({"gamerId":"banned"})"));
    EXPECT_EQ(ServerMy::Info().GamerId, "banned");
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_GAMER_ID"), "banned");

    // Init empties the live state but not the preferences, so the gamer id is gone while the
    // language is still answered from its remembered entry.
    ServerMy::Init();
    EXPECT_EQ(ServerMy::Info().GamerId, "");
    EXPECT_EQ(ServerMy::Info().GetSystemLanguageCultureCode(), "ko") << "the remembered language outlives the state";
    // The language is taken from userDataObject as well as from userData. For effects the region
    // is cut off, so "zh-TW" gives "zh".
    Route(R"({"userDataObject":{"language":"zh-TW"}})");
    EXPECT_EQ(ServerMy::Info().GetLanguageCodeForEffect(), "zh");
}

TEST_F(ServerMyTest, MailsAreRebuiltWithTheirDatesAndRewards)
{
    // Four mails come in and three stay, since the one without mail_uuid is dropped. Item ids may
    // be numbers or text: " +7 " is read as 7, with a missing count taken as 0, while "abc" drops
    // that reward but keeps its mail.
    Route(R"({"userMailData":[)"
          R"({"mail_uuid":"m1","post_title":"T","start_time":"2026-03-01T10:00:00Z","expired_time":"2026-03-08",)"
          R"("reward_items":[{"item_id":5,"item_count":100},{"item_id":"abc","item_count":1},{"item_id":" +7 "}]},)"
          R"({"mail_uuid":"m2","createdAt":"2026-02-01T00:00:00Z","received":true},)"
          R"({"post_title":"no id"},{"mail_uuid":"m3"}]})");
    const auto& mails = ServerMy::Post().Mails();
    ASSERT_EQ(mails.size(), 3u);
    // The mail's date is start_time when given, as in m1, otherwise createdAt, as in m2, and
    // MinValue when both are missing, as in m3.
    EXPECT_EQ(mails[0].Date, Engine::DateTime::FromParts(2026, 3, 1, 10));
    EXPECT_EQ(mails[0].ExpiredTime, Engine::DateTime::FromParts(2026, 3, 8));
    EXPECT_EQ(mails[0].Rewards, (std::vector<MailRewardInfo> { { 5, 100 }, { 7, 0 } }));
    EXPECT_EQ(mails[1].Date, Engine::DateTime::FromParts(2026, 2, 1));
    EXPECT_EQ(mails[2].Date, Engine::DateTime::MinValue());
    EXPECT_EQ(mails[2].ExpiredTime, Engine::DateTime::MinValue());
    EXPECT_EQ(ServerMy::Post().UnreceivedMailCount(), 2);
    EXPECT_EQ(errors.size(), 2u) << "the bad reward and the mail without id";

    const auto log = Engine::New<EventLog>();
    // Marking twice raises one event, and an unknown id raises none. The unreceived count falls
    // from 2 to 1, leaving m3, because m2 arrived already received.
    ServerMy::Post().MarkReceived(mails[0]);
    ServerMy::Post().MarkReceived(mails[0]);
    ServerMy::Post().MarkReceived(MailInfo { .MailUuid = "unknown" });
    EXPECT_EQ(log->seen, std::vector<std::string> { "mail" });
    EXPECT_EQ(ServerMy::Post().UnreceivedMailCount(), 1);

    const auto changed
        = ServerPost::ReadChangedItems(JsonValue::Parse(R"({"changedItems":[{"item_id":"3","item_count":2}]})"));
    EXPECT_EQ(changed, (std::vector<MailRewardInfo> { { 3, 2 } }));
    EXPECT_TRUE(ServerPost::ReadChangedItems(JsonValue()).empty());
}

TEST_F(ServerMyTest, NoticesComeNewestFirstWithTheirKeysAndLinks)
{
    // Sent as old, New, mid and expected as New, mid, old. New has no start_date, so its createdAt
    // of 1 February is what places it first.
    Route(R"({"notices":[)"
          R"({"_id":"old","title":"Old","start_date":"2026-01-01T00:00:00Z","click_action":"open_url|https://a"},)"
          R"({"title":"New","createdAt":"2026-02-01T00:00:00Z","click_action":"OPEN_URL|https://b",)"
          R"("allow_dont_show_today":true},)"
          R"({"_id":"mid","start_date":"2026-01-15T00:00:00Z","image_url":"i.png"}]})");
    const auto& notices = ServerMy::Notice().Notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].Title, "New");
    // Without an _id the key is built from the date's ticks and the title, so the same notice gets
    // the same key each time it is read.
    EXPECT_EQ(notices[0].Key, std::to_string(Engine::DateTime::FromParts(2026, 2, 1).Ticks()) + ":New");
    EXPECT_EQ(notices[0].UrlLink, "https://b");
    EXPECT_TRUE(notices[0].AllowDontShowToday);
    EXPECT_EQ(notices[0].DateText, "2026-02-01");
    EXPECT_EQ(notices[1].Key, "mid");
    EXPECT_EQ(notices[1].ImageUrl, "i.png");
    EXPECT_EQ(notices[2].Key, "old");
    EXPECT_EQ(notices[2].UrlLink, "") << "the prefix is matched in its exact case";
}

TEST_F(ServerMyTest, ProfilesAndElementFirstRankCountsAreRead)
{
    auto& profile = ServerMy::Profile();
    EXPECT_FALSE(profile.HasData());
    Route(R"({"userProfileDataObject":[{"profile_id":12,"expired_time":"2026-05-01T00:00:00+09:00"},{"profile_id":0}],)"
          R"("elementPrefixAcquiredCounts":[{"element":"Fire","count":2},{"element":"1","count":3},)"
          R"({"element":"water","count":9},{"element":"Lightning","count":4}]})");
    ASSERT_EQ(profile.Profiles().size(), 1u);
    EXPECT_EQ(profile.Profiles()[0].ProfileId, 12);
    // The offset is converted to UTC: midnight on 1 May at +09:00 is 15:00 on 30 April.
    EXPECT_EQ(profile.Profiles()[0].ExpiredTime, Engine::DateTime::FromParts(2026, 4, 30, 15));
    EXPECT_TRUE(profile.HasData());
    // "1" is read as Fire by its number, and the later entry replaces the earlier one: the result
    // is 3, not 2 + 3.
    EXPECT_EQ(profile.GetElementRankFirstCount(ESpellElement::Fire), 3);
    EXPECT_EQ(profile.GetElementRankFirstCount(ESpellElement::Water), 0) << "names are read in their exact case";
    EXPECT_EQ(profile.GetElementRankFirstCount(ESpellElement::Lightning), 4);
    // The two refused entries are the profile with id 0 and the lower-case "water".
    EXPECT_EQ(errors.size(), 2u);

    Route(R"({"elementPrefixAcquiredCounts":[{"element":"Water","count":1}]})");
    EXPECT_EQ(profile.GetElementRankFirstCount(ESpellElement::Fire), 3) << "counts not named keep theirs";
    EXPECT_EQ(profile.GetElementRankFirstCount(ESpellElement::Water), 1);
}

TEST_F(ServerMyTest, ALoginToTheLocalBackendFillsTheAccountBeforeTheCallerResumes)
{
    StartBackend();
    const auto login = LogInAsGuest();
    // No frame runs between the login's return and these checks, so the state must already be
    // filled when the caller gets its answer.
    ASSERT_TRUE(login.isRspOK());
    EXPECT_EQ(ServerMy::Info().GamerId, login.Data.userData->gamerId);
    EXPECT_EQ(ServerMy::Info().AccessToken, login.Data.userData->access_token);
    EXPECT_EQ(ServerMy::Info().IsNewAccount, login.Data.isNewAccount);
    EXPECT_FALSE(ServerMy::Info().CreatedAt.empty());

    const auto log = Engine::New<EventLog>();
    const auto renamed = Run(CX::Account::UpdateNickName({ .nick_name = "Nova" }));
    ASSERT_TRUE(renamed.isRspOK()) << renamed.Message.value_or("");
    EXPECT_EQ(ServerMy::Info().NickName(), "Nova");
    EXPECT_EQ(ServerMy::Info().NickNameChangeCount, renamed.Data.userDataObject->nick_name_change_count);
    EXPECT_EQ(log->seen.front(), "nick");

    const auto mail = Run(CX::Post::Find());
    ASSERT_TRUE(mail.isRspOK());
    // The state and the caller read the same answer, so the sizes agree however many mails the
    // backend holds.
    EXPECT_EQ(ServerMy::Post().Mails().size(), mail.Data.userMailData.size());
    EXPECT_TRUE(Run(CX::Notice::List({})).isRspOK());
}

} // namespace
} // namespace BackendClientTesting
