/*
 * Plays the account calls against a running backend and checks the codes and data they answer,
 * from guest login and platform linking to withdrawal, bans, nicknames and version checks. The
 * fixture gives each test its own server and folder, so names such as "device-1" start unknown
 * every time. A login reply leaves a session cookie in its client, and later calls of that client
 * depend on it. Tests that swap the server for one with other settings make new clients
 * afterwards, because a client keeps the address and password it was built with.
 */
#include "BackendFixture.h"
#include "game/matchmaking/NicknameSanitizer.h"
#include "game/player/profile/NicknameRules.h"

namespace Backend::Testing {
namespace {

using AccountCallsTest = BackendTest;

TEST_F(AccountCallsTest, AGuestDeviceKeepsItsAccountAndTokensRotate)
{
    auto client = NewClient();
    const auto first = client.LoginGuest("device-1");
    ASSERT_EQ(first.code, 200);
    EXPECT_TRUE(first.data["isNewAccount"].get<bool>());
    const auto gamerId = first.data["userData"]["gamerId"].get<std::string>();
    // Kept for the check below that a second login makes this token useless.
    const auto token = first.data["userData"]["access_token"].get<std::string>();
    EXPECT_GE(token.size(), 40u);
    // The guest device itself counts as a linked account, so a new account starts with one entry;
    // linking a platform later makes it two.
    EXPECT_EQ(first.data["linkAccountData"].size(), 1u);
    // The name it is given is the same in every language: the partner and the rankings show it as it was made.
    EXPECT_EQ(first.data["userData"]["nick_name"], "Player" + gamerId.substr(0, 4));
    // Called directly because LoginGuest() sends English for each device. The client's cookie now
    // belongs to this Korean account, which does no harm, as the next login replaces it.
    const auto korean = client.Call("/v1/account/createAccountOrLogin",
        { { "platform_type", "GUEST" }, { "platform_data", "device-ko" }, { "originalSystemCode", "Korean" },
            { "language", "ko" } });
    ASSERT_EQ(korean.code, 200);
    EXPECT_EQ(korean.data["userData"]["nick_name"],
        "Player" + korean.data["userData"]["gamerId"].get<std::string>().substr(0, 4));

    // The same device name has to find the same account, while "device-2" below has to get one of
    // its own.
    const auto again = client.LoginGuest("device-1");
    EXPECT_FALSE(again.data["isNewAccount"].get<bool>());
    EXPECT_EQ(again.data["userData"]["gamerId"], gamerId);
    EXPECT_NE(client.LoginGuest("device-2").data["userData"]["gamerId"], gamerId);

    // The first token was replaced by the second login's; only the newest one logs in.
    const auto newest = again.data["userData"]["access_token"].get<std::string>();
    EXPECT_EQ(client.Call("/v1/account/loginAccountByToken", { { "token", token } }).code, Codes::NoSession);
    const auto byToken = client.Call("/v1/account/loginAccountByToken", { { "token", newest } });
    ASSERT_EQ(byToken.code, 200);
    EXPECT_EQ(byToken.data["userData"]["gamerId"], gamerId);
    // Logging in by token also rotates it: the token just used is spent and the reply carries its
    // successor.
    EXPECT_NE(byToken.data["userData"]["access_token"], newest);
}

TEST_F(AccountCallsTest, ALaterLoginEndsTheEarlierSessionWithTheDuplicateLoginCode)
{
    // Two clients hold separate cookies, so the phone goes on sending its old session after the
    // tablet has logged in.
    auto phone = NewClient(), tablet = NewClient();
    ASSERT_EQ(phone.LoginGuest("device-1").code, 200);
    EXPECT_EQ(phone.Call("/v1/account/sessionCheck", Json::object(), false).code, 200);
    ASSERT_EQ(tablet.LoginGuest("device-1").code, 200);
    // The ended session must be told apart from an unknown one: a made-up cookie is answered with
    // NoSession, this one with DuplicateLogin.
    EXPECT_EQ(phone.Call("/v1/account/sessionCheck", Json::object(), false).code, Codes::DuplicateLogin);
    EXPECT_EQ(tablet.Call("/v1/account/sessionCheck", Json::object(), false).code, 200);
}

TEST_F(AccountCallsTest, ALinkedPlatformAccountMovesAndLogsInToTheSameAccount)
{
    auto guest = NewClient(), other = NewClient();
    const auto gamerId = guest.LoginGuest("device-1").data["userData"]["gamerId"];
    ASSERT_EQ(other.LoginGuest("device-2").code, 200);
    // The Google account first belongs to the other player, then the first player takes it over.
    ASSERT_EQ(
        other.Call("/v1/account/linkOtherPlatformAccount", { { "platform_type", "AOS" }, { "platform_data", "g-1" } })
            .code,
        200);
    // The account is still linked to the other player here, so the search reports data before the
    // first player takes the link over.
    const auto search
        = guest.Call("/v1/account/searchPlatformLoginData", { { "platform_type", "AOS" }, { "platform_data", "g-1" } });
    EXPECT_TRUE(search.data["hasData"].get<bool>());
    const auto link = guest.Call(
        "/v1/account/linkOtherPlatformAccount", { { "platform_type", "AOS" }, { "platform_data", "g-1" } });
    ASSERT_EQ(link.code, 200);
    EXPECT_FALSE(link.data["access_token"].get<std::string>().empty());
    // The list keeps the order of linking: the guest device stays at index 0 and the new platform
    // comes at index 1.
    ASSERT_EQ(link.data["linkAccountData"].size(), 2u);
    EXPECT_EQ(link.data["linkAccountData"][1]["platform_type"], "AOS");

    // This client has no cookie yet, so the platform data alone must lead to the first player's
    // account.
    auto fresh = NewClient();
    const auto login = fresh.Call("/v1/account/createAccountOrLogin",
        { { "platform_type", "AOS" }, { "platform_data", "g-1" }, { "originalSystemCode", "English" },
            { "language", "en" } });
    EXPECT_EQ(login.data["userData"]["gamerId"], gamerId);
    // That login ended the guest's session on the first device.
    EXPECT_EQ(guest.Call("/v1/post/find", Json::object()).code, Codes::DuplicateLogin);
    // Moving the link did not remove it: the player who lost it still finds data under the same
    // platform account.
    EXPECT_EQ(
        other.Call("/v1/account/searchPlatformLoginData", { { "platform_type", "AOS" }, { "platform_data", "g-1" } })
            .data["hasData"],
        true);
    // The client has a live session at this point, so the refusal is about the request: a guest
    // device cannot be linked as a further platform.
    EXPECT_EQ(
        fresh.Call("/v1/account/linkOtherPlatformAccount", { { "platform_type", "GUEST" }, { "platform_data", "x" } })
            .code,
        Codes::BadRequest);
}

TEST_F(AccountCallsTest, WithdrawalDeletesTheAccountItsSavesAndItsSessions)
{
    auto client = NewClient();
    const auto first = client.LoginGuest("device-1");
    // Each document travels as JSON text inside a string, hence the escaped quotes. This save
    // gives the withdrawal something to delete.
    ASSERT_EQ(
        client.Call("/v1/gameData/saveAll", { { "allData", { { { "UserInfoModel", "{\"_level\":3}" } } } } }, false)
            .code,
        200);
    const auto token = first.data["userData"]["access_token"].get<std::string>();
    ASSERT_EQ(client.Call("/v1/account/withdrawAccount", Json::object()).code, 200);
    // Both ways back in are tried, the cookie the client still holds and the token taken before
    // the withdrawal.
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).code, Codes::NoSession);
    EXPECT_EQ(client.Call("/v1/account/loginAccountByToken", { { "token", token } }).code, Codes::NoSession);
    const auto again = client.LoginGuest("device-1");
    EXPECT_TRUE(again.data["isNewAccount"].get<bool>());
    // The new account on the same device starts empty; the level 3 saved before must not come back
    // with it.
    EXPECT_EQ(client.Call("/v1/gameData/loadAll", Json::object(), false).data, Json::array());
}

TEST_F(AccountCallsTest, SelfBanBlocksTheAccountWithTheBanCode)
{
    auto client = NewClient();
    const auto gamerId = client.LoginGuest("device-1").data["userData"]["gamerId"];
    ASSERT_EQ(client.Call("/v1/account/selfBan", { { "reason", "ProfileCheat:3" } }).code, 200);
    const auto blocked = client.Call("/v1/gameData/loadAll", Json::object(), false);
    EXPECT_EQ(blocked.code, Codes::Banned);
    // A banned reply still carries data: it names the account that is blocked.
    EXPECT_EQ(blocked.data["gamerId"], gamerId);
    // The ban holds for the account and not just for the session, so a new login on the device
    // meets it too.
    EXPECT_EQ(client.LoginGuest("device-1").code, Codes::Banned);
}

TEST_F(AccountCallsTest, NicknamesAreCheckedAndCountedAndLanguageIsKept)
{
    server.reset();
    // The new server runs on the same folder, with a content file that bans one word.
    Start(false, R"({"bannedWords": ["badword"]})");
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device-1").code, 200);
    // "  Moonlit  " passes because the spaces around it are trimmed, and "x" is too short.
    // "aBadWordy" is refused since the banned word is matched in any letter case and inside a
    // longer name.
    const std::pair<std::string, int> names[] = { { "Dawnrider", 200 }, { "  Moonlit  ", 200 },
        { "x", Codes::BadRequest }, { "aBadWordy", Codes::BannedWord } };
    for (const auto& [name, code] : names)
        EXPECT_EQ(client.Call("/v1/account/updateNickName", { { "nick_name", name } }).code, code) << name;
    const auto login = client.LoginGuest("device-1");
    EXPECT_EQ(login.data["userData"]["nick_name"], "Moonlit");
    // Two of the four names were taken, so the count is 2: a refused name does not count as a
    // change. The name kept is the last one taken, without its spaces.
    EXPECT_EQ(login.data["userData"]["nick_name_change_count"], 2);

    const auto language = client.Call("/v1/account/updateLanguage", { { "language", "ko" } });
    EXPECT_EQ(language.data["userDataObject"]["language"], "ko");
}

TEST_F(AccountCallsTest, LoggingInAsAnotherPlayerNeedsDevelopmentMode)
{
    auto owner = NewClient();
    const auto gamerId = owner.LoginGuest("device-1").data["userData"]["gamerId"].get<std::string>();
    ASSERT_EQ(
        owner.Call("/v1/gameData/saveAll", { { "allData", { { { "UserInfoModel", "{\"_level\":7}" } } } } }, false)
            .code,
        200);
    auto intruder = NewClient();
    ASSERT_EQ(intruder.LoginGuest("device-2").code, 200);
    // The intruder has a valid session, so these refusals come from the mode of the server and not
    // from a missing login.
    EXPECT_EQ(intruder.Call("/v1/account/loginByGamerId", { { "gamerId", gamerId } }).code, Codes::Forbidden);
    EXPECT_EQ(
        intruder.Call("/v1/gameData/getOtherGamerData", { { "gamerId", gamerId }, { "key", "UserInfoModel" } }, false)
            .code,
        Codes::Forbidden);
    // The refused login must not have switched the session: the intruder still loads its own,
    // empty account and not the owner's level 7.
    EXPECT_EQ(intruder.Call("/v1/gameData/loadAll", Json::object(), false).data, Json::array());

    // The folder stays, so both accounts and the owner's save are there for the development
    // server.
    Restart(true);
    auto developer = NewClient();
    ASSERT_EQ(developer.LoginGuest("device-2").code, 200);
    const auto other = developer.Call(
        "/v1/gameData/getOtherGamerData", { { "gamerId", gamerId }, { "key", "UserInfoModel" } }, false);
    // The save was sent as text and comes back parsed, so the level can be read as a member.
    EXPECT_EQ(other.data["data"]["_level"], 7);
    EXPECT_EQ(
        developer.Call("/v1/account/loginByGamerId", { { "gamerId", gamerId } }).data["userData"]["gamerId"], gamerId);
}

TEST_F(AccountCallsTest, VersionChecksFollowTheSettings)
{
    server.reset();
    // Built by hand because Start() has no parameters for the two versions.
    BackendSettings settings;
    settings.dataDir = folder.Path();
    settings.requiredVersion = "1.2.0";
    settings.latestVersion = "1.3.0";
    server = std::make_unique<BackendServer>(settings);
    server->Start();
    auto client = NewClient();
    struct Case {
        const char* version;
        bool required, optional, review;
    };
    // Below 1.2.0 both updates are reported, from there up to 1.3.0 only the optional one, and at
    // 1.3.0 none. A version above the latest is a review version. 1.10.0 shows that parts compare
    // as numbers: as text it would sort before 1.2.0 and be told to update.
    for (const auto& c : { Case { "1.1.9", true, true, false }, Case { "1.2.0", false, true, false },
             Case { "1.3.0", false, false, false }, Case { "1.10.0", false, false, true } }) {
        // The version goes out as a header of each request, so one client can play all the cases.
        client.appVersion = c.version;
        const auto info = client.Call("/v1/server-v2/connInfo", Json::object()).data;
        EXPECT_EQ(info["isRequiredUpdate"], c.required) << c.version;
        EXPECT_EQ(info["existsOptionUpdate"], c.optional) << c.version;
        EXPECT_EQ(info["isReviewVersion"], c.review) << c.version;
    }
}

TEST_F(AccountCallsTest, TheServerTakesANameExactlyWhenTheGameWouldSendIt)
{
    using Morvane::Template::NicknameRules;
    using Morvane::Template::NicknameSanitizer;
    auto client = NewClient();
    ASSERT_EQ(client.LoginGuest("device-1").code, 200);
    // A name needs at least 2 units and at most 16 points, where a Latin letter or digit is 1
    // point and a Hangul or kana character 2. So 14 letters and one syllable make 16 and pass,
    // while 15 letters and one make 17 and fail. Inner spaces, signs, accents, full-width letters
    // and emoji are refused at any length.
    const std::pair<std::string, bool> names[] = {
        { "ab", true }, // 2 units, 2 points
        { "a", false },
        { "abcdefghijklmnop", true }, // 16 points
        { "abcdefghijklmnopq", false },
        { "가나다라마바사아", true }, // 8 syllables, 16 points
        { "가나다라마바사아자", false },
        { "가", false }, // 2 points but 1 unit
        { "무르반12", true },
        { "abcdefghijklmn가", true },
        { "abcdefghijklmno가", false },
        { "ひらがなカタカナ", true },
        { " \u3000Moonlit\t", true },
        { "Moon light", false },
        { "Moon_light", false },
        { "Café", false },
        { "\uFF21bc", false }, // a full-width A
        { "ab\U0001F600", false },
        { "Moon\\light", false },
    };
    for (const auto& [name, taken] : names) {
        const auto trimmed = NicknameRules::Trim(name);
        EXPECT_EQ(!NicknameRules::Refusal(trimmed), taken) << name;
        // A name the rules take must pass the sanitizer unchanged, or it would be shown
        // differently from how it was stored.
        if (taken)
            EXPECT_EQ(NicknameSanitizer::Sanitize(trimmed), trimmed) << name;
        // The untrimmed name is sent, so the server has to trim it by itself and reach the same
        // result as the game's rules.
        const auto answer = client.Call("/v1/account/updateNickName", { { "nick_name", name } });
        EXPECT_EQ(answer.code, taken ? 200 : Codes::BadRequest) << name;
        // The code is checked again because a refused answer need not have this member, and
        // reading a missing one from a const Json is undefined.
        if (taken && answer.code == 200)
            EXPECT_EQ(answer.data["userDataObject"]["nick_name"], trimmed) << name;
    }
}

} // namespace
} // namespace Backend::Testing
