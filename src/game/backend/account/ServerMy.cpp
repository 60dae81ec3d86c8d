/*
 * Holds the one current set of account parts and feeds it from the transport's answers.
 * EnterPlayMode resets the set and subscribes a single listener, which passes each answer to a
 * router that picks the part by the members present. References from the accessors refer to the
 * current set, so they must not be kept across Init.
 */
#include "game/backend/account/ServerMy.h"

#include "game/backend/CavrixTransport.h"

namespace Morvane::Template {
namespace {

// The four parts are created and replaced together, so no part of an earlier account stays behind.
struct State {
    Engine::Owned<ServerInfo> info = Engine::New<ServerInfo>();
    Engine::Owned<ServerPost> post = Engine::New<ServerPost>();
    Engine::Owned<ServerNotice> notice = Engine::New<ServerNotice>();
    Engine::Owned<ServerProfile> profile = Engine::New<ServerProfile>();
};

State& Current()
{
    static State state;
    return state;
}

Engine::Owned<ServerMy>& Listener()
{
    // Kept outside State so that Init can replace the account parts without losing the
    // subscription.
    static Engine::Owned<ServerMy> listener;
    return listener;
}

} // namespace

ServerInfo& ServerMy::Info()
{
    return *Current().info;
}

ServerPost& ServerMy::Post()
{
    return *Current().post;
}

ServerNotice& ServerMy::Notice()
{
    return *Current().notice;
}

ServerProfile& ServerMy::Profile()
{
    return *Current().profile;
}

void ServerMy::EnterPlayMode()
{
    Init();
    auto& listener = Listener();
    if (!listener)
        listener = Engine::New<ServerMy>();
    // Unsubscribing first leaves exactly one subscription when EnterPlayMode runs again.
    CavrixTransport::ResponseReceived.Unsubscribe(listener.Get(), &ServerMy::OnResponseReceived);
    CavrixTransport::ResponseReceived.Subscribe(listener.Get(), &ServerMy::OnResponseReceived);
}

void ServerMy::Init()
{
    // The old parts are destroyed so that handles to them turn false rather than show another account.
    State fresh;
    // Swapped before the old parts are destroyed, so code that calls the accessors during
    // destruction already reaches the new set.
    std::swap(Current(), fresh);
    fresh.info->Destroy();
    fresh.post->Destroy();
    fresh.notice->Destroy();
    fresh.profile->Destroy();
}

void ServerMy::HandleResponseReceived(int code, const std::string&, const Engine::JsonValue& data)
{
    if (code != 200 || !data.IsObject())
        return;
    if (data.Member("userData").IsObject())
        Info().SetLoginData(data);
    // Applied after the login data, so when an answer carries both, a member found in both ends up
    // with this value.
    if (const auto account = data.Member("userDataObject"); account.IsObject())
        Info().SetUserData(account);
    if (data.Member("userMailData").IsArray())
        Post().SetMailData(data);
    if (data.Member("userProfileDataObject").IsArray())
        Profile().SetProfileData(data);
    if (data.Member("elementPrefixAcquiredCounts").IsArray())
        Profile().SetElementRankFirstCounts(data);
    if (data.Member("notices").IsArray())
        Notice().SetNoticeData(data);
}

void ServerMy::OnResponseReceived(const int& code, const std::string& localizeKey, const Engine::JsonValue& data)
{
    HandleResponseReceived(code, localizeKey, data);
}

} // namespace Morvane::Template
