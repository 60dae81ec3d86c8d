/*
 * Checks chat and emotes from the word filter up to two clients sharing a relay room. The tests
 * without a room build both services by hand on a transport that has no client, so a sent line
 * shows through the event channel alone, and incoming events are handed straight to the transport.
 * The online test joins a partner and this device to one loopback room and lets a scene component
 * set up the services. In both setups a log subscribed to the channel keeps what was raised, and
 * the assertions read it by index, so the order of sends matters. Cooldowns pass by advancing
 * virtual time.
 */
#include "engine/base/BaseFixture.h"
#include "engine/base/Utf16.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/communication/ChatHistoryModel.h"
#include "game/battle/rules/communication/CommunicationEventCodes.h"
#include "game/battle/rules/communication/CommunicationInitializer.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/battle/rules/communication/InGameEmoteService.h"
#include "game/battle/rules/communication/MatchChatReportBuilder.h"
#include "game/battle/rules/communication/RealtimeMessageTransport.h"
#include "game/battle/rules/communication/TrieChatFilter.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/session/RelayMatchFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/profile/SpecData_ChatFilter.h"
#include "game/tables/profile/SpecData_Emoticon.h"
#include "lockstep/OnlineRunner.h"
#include "relay/RelayClient.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// What the communication channel raised, in order.
class ChannelLog final : public Engine::Object {
public:
    // One record serves both kinds of message. An emote's id is kept as decimal text, so id 7 is
    // compared as "7".
    struct Line {
        int32_t lane;
        bool isLocal;
        std::string text;
    };
    void Chat(const int32_t& lane, const bool& isLocal, const std::string& text)
    {
        chats.push_back({ lane, isLocal, text });
    }
    void Emote(const int32_t& lane, const bool& isLocal, const int32_t& id)
    {
        emotes.push_back({ lane, isLocal, std::to_string(id) });
    }
    std::vector<Line> chats;
    std::vector<Line> emotes;
};

/// The room events a client received.
class EventLog final : public Engine::Object {
public:
    // Keeps the payload in the type it arrived in, beside the sender's actor number. A test must
    // therefore read it with the matching std::get, which throws when the payload has another
    // type.
    void Received(int32_t actor, const Relay::PropertyValue& value) { events.push_back({ actor, value }); }
    std::vector<std::pair<int32_t, Relay::PropertyValue>> events;
};

// Returns the filter as an owning pointer to the interface because the chat service takes its
// filter over on construction.
std::unique_ptr<IChatFilter> Words(std::initializer_list<const char*> words)
{
    auto filter = std::make_unique<TrieChatFilter>();
    for (const char* word : words)
        filter->AddWord(word);
    return filter;
}

// At one position the longest word wins, and the scan goes on behind it: in "BADWORDS" both words
// match at the start, "badword" takes seven units and the S stays. There are no word boundaries,
// so "bad" is also masked inside "xbadx".
TEST(TrieChatFilterTest, MasksTheLongestBannedWordAtEachPositionIgnoringCase)
{
    struct Case {
        std::vector<const char*> words;
        std::string text;
        std::string masked;
    };
    // Case is ignored beyond ASCII too, as "ÄRGER" shows. The row with the blank word proves that
    // such a word is not added; otherwise "a  b" would come out as "a**b".
    const Case cases[] = {
        { { "bad", "badword" }, "BADWORDS", "*******S" },
        { { "bad" }, "xbadx", "x***x" },
        { { "bad" }, "bad bAd", "*** ***" },
        { { "ärger" }, "Kein ÄRGER!", "Kein *****!" },
        { { "바보" }, "너 바보야", "너 **야" },
        // One mask per UTF-16 unit: a character beyond U+FFFF becomes two.
        { { "a\U0001F600" }, "xa\U0001F600", "x***" },
        { { "  " }, "a  b", "a  b" },
        { {}, "anything", "anything" },
    };
    for (const Case& c : cases) {
        // A new filter for each case, so the words of one row cannot mask the text of another.
        TrieChatFilter filter;
        for (const char* word : c.words)
            filter.AddWord(word);
        EXPECT_EQ(filter.Apply(c.text), c.masked) << c.text;
    }
}

// The words come from table rows given here as JSON. The second row is three blanks and the text
// ends in three blanks: they survive because the filter drops blank rows while it reads the table.
TEST(TrieChatFilterTest, TheShippedTableSkipsBlankWordsAndMasksKoreanAndEnglish)
{
    auto table = std::make_shared<SpecData_ChatFilter>();
    ApplyTableJson(*table, R"([{"idx": 1, "Word": "idiot"}, {"idx": 2, "Word": "   "}, {"idx": 3, "Word": "바보"}])");
    const TrieChatFilter filter(table.get());
    EXPECT_EQ(filter.Apply("IDIOT 바보 ok   "), "***** ** ok   ");
}

// Both services share one transport and one channel, as in a battle, but no relay client and no
// running game. Sending can thus be tested for its local effect, and receiving by calling the
// transport directly.
class CommunicationFixture : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        hub = Testing::AddGameEventHub();
        channel = hub->GetEvent<CommunicationEventChannel>();
        channel->OnChatReceived.Subscribe(log.Get(), &ChannelLog::Chat);
        channel->OnEmoteReceived.Subscribe(log.Get(), &ChannelLog::Emote);
        emoticons = std::make_shared<SpecData_Emoticon>();
        // Ids 1 and 7 are the known emotes of these tests; 42 and 99 are absent on purpose and
        // have to be refused. Row 7 leaves out prefab and duration, which sending does not need.
        ApplyTableJson(*emoticons, R"([{"Id": 1, "Prefab": "battle/Emote", "Duration": 2}, {"Id": 7}])");
        // The empty client reference stands for having no room. Sending still succeeds then and
        // the line is shown locally.
        transport = Engine::New<RealtimeMessageTransport>(Engine::Ref<Relay::RelayClient>());
        chat = Engine::New<InGameChatService>(transport, Words({ "idiot" }), channel, CommunicationLaneResolver());
        emote = Engine::New<InGameEmoteService>(transport, emoticons, channel, CommunicationLaneResolver());
        // The transport picks the handler by event code, so events of a code registered nowhere,
        // such as 77 below, reach neither service.
        transport->RegisterHandler(CommunicationEventCodes::Chat,
            RealtimeMessageTransport::Handler(chat.Get(), &InGameChatService::HandleNetworkEvent));
        transport->RegisterHandler(CommunicationEventCodes::Emote,
            RealtimeMessageTransport::Handler(emote.Get(), &InGameEmoteService::HandleNetworkEvent));
    }

    Engine::Ref<EventHub> hub;
    Engine::Ref<CommunicationEventChannel> channel;
    Engine::Owned<ChannelLog> log = Engine::New<ChannelLog>();
    std::shared_ptr<SpecData_Emoticon> emoticons;
    // Members are destroyed in reverse order of declaration, so both services go before the
    // transport they were built on, and the transport goes before the log.
    Engine::Owned<RealtimeMessageTransport> transport;
    Engine::Owned<InGameChatService> chat;
    Engine::Owned<InGameEmoteService> emote;
};

// The order of steps is fixed: trim, cut to 40 UTF-16 units, then mask. Swapping the last two
// would change the result for a banned word that crosses the limit.
TEST_F(CommunicationFixture, SanitizeTrimsCutsToFortyUnitsWithoutSplittingACharacterAndFilters)
{
    const std::string forty(40, 'a');
    struct Case {
        std::string raw;
        std::optional<std::string> clean;
    };
    // The emoji takes two units: after 39 letters it would end at 41 and is dropped, after 38 it
    // ends at exactly 40 and stays. The ideographic space and the no-break space are trimmed like
    // ASCII blanks. A line with nothing left gives no value rather than an empty string, so a
    // caller can tell that there is nothing to send.
    const Case cases[] = {
        { "  hello \t\n", "hello" },
        { "\u3000hi\u00a0", "hi" },
        { forty + "bcdef", forty },
        // The 40th unit would be the first half of a pair: the whole character is dropped.
        { std::string(39, 'a') + "\U0001F600b", std::string(39, 'a') },
        { std::string(38, 'a') + "\U0001F600b", std::string(38, 'a') + "\U0001F600" },
        // Cut first, then filtered: a banned word cut in half is no longer banned.
        { std::string(37, 'a') + "idiot", std::string(37, 'a') + "idi" },
        { "idiot", "*****" },
        { "", std::nullopt },
        { " \t ", std::nullopt },
    };
    for (const Case& c : cases) {
        const auto clean = chat->Sanitize(c.raw);
        EXPECT_EQ(clean, c.clean) << c.raw;
        // The limit counts UTF-16 units, not bytes: 38 letters and the emoji are 42 bytes in UTF-8
        // but 40 units, and pass.
        if (clean)
            EXPECT_LE(Engine::Utf16Length(*clean), InGameChatService::MAX_LENGTH);
    }
}

// The clock decides each step. The first line goes out at 0 s and the first emote at 0.5 s, which
// shows that a chat line does not block an emote.
TEST_F(CommunicationFixture, ChatAndEmotesHaveSeparateTwoSecondCooldownsAndShowLocallyWithoutARoom)
{
    EXPECT_TRUE(chat->SendChat("  you idiot  "));
    ASSERT_EQ(log->chats.size(), 1u);
    EXPECT_EQ(log->chats[0].text, "you *****");
    EXPECT_TRUE(log->chats[0].isLocal);
    EXPECT_EQ(log->chats[0].lane, -1); // the simulation has not confirmed the local player

    Engine::Time::AdvanceVirtual(0.5);
    EXPECT_TRUE(emote->CanSend());
    EXPECT_TRUE(emote->SendEmote(7));
    // Now at 1.9 s: the chat has waited 1.9 s and the emote 1.4 s, both short of two, so both
    // sends are refused.
    Engine::Time::AdvanceVirtual(1.4);
    EXPECT_FALSE(chat->CanSend());
    EXPECT_FALSE(chat->SendChat("again"));
    EXPECT_FALSE(emote->SendEmote(1));
    // Now at 2.0 s, which ends the wait of the chat. The refused attempt at 1.9 s did not start
    // the wait anew, or this send would fail.
    Engine::Time::AdvanceVirtual(0.1);
    EXPECT_TRUE(chat->SendChat("again"));

    // A refused or empty line starts no cooldown.
    Engine::Time::AdvanceVirtual(2.0);
    EXPECT_FALSE(chat->SendChat("   "));
    EXPECT_FALSE(emote->SendEmote(99));
    EXPECT_TRUE(chat->SendChat("third"));
    EXPECT_TRUE(emote->SendEmote(1));

    // The history holds the accepted lines "you *****", "again" and "third". Refused lines leave
    // no trace in it and emotes are not part of it.
    EXPECT_EQ(chat->History().Messages().size(), 3u);
    ASSERT_EQ(log->emotes.size(), 2u);
    EXPECT_EQ(log->emotes[0].text, "7");
}

// A received payload is not taken as it comes: its type is checked, a chat line runs through the
// same trimming, cutting and masking as a sent one, and an emote id has to be in the table.
TEST_F(CommunicationFixture, ReceivedEventsAreCheckedAndCleanedAgainBeforeTheyShow)
{
    // Two blanks on either side of 45 letters: trimming leaves 45 and the cut leaves 40.
    const std::string longLine = "  " + std::string(45, 'z') + "  ";
    // Three of the eight get through. A number as chat, a blank line, text as an emote, the
    // unknown id 42 and the foreign code 77 are dropped without a trace.
    const Relay::RelayEvent events[] = {
        { 3, CommunicationEventCodes::Chat, int32_t(5) },
        { 3, CommunicationEventCodes::Chat, std::string("   ") },
        { 3, CommunicationEventCodes::Chat, std::string(" idiot ") },
        { 3, CommunicationEventCodes::Chat, longLine },
        { 3, CommunicationEventCodes::Emote, std::string("1") },
        { 3, CommunicationEventCodes::Emote, int32_t(42) },
        { 3, CommunicationEventCodes::Emote, int32_t(1) },
        { 3, 77, std::string("not ours") },
    };
    for (const auto& event : events)
        transport->OnEvent(event);

    ASSERT_EQ(log->chats.size(), 2u);
    EXPECT_EQ(log->chats[0].text, "*****");
    EXPECT_EQ(log->chats[1].text, std::string(40, 'z'));
    EXPECT_FALSE(log->chats[0].isLocal);
    EXPECT_EQ(log->chats[0].lane, -1); // no running game names the actor
    ASSERT_EQ(log->emotes.size(), 1u);
    EXPECT_EQ(log->emotes[0].text, "1");
    EXPECT_FALSE(log->emotes[0].isLocal);
    // Receiving starts no cooldown.
    EXPECT_TRUE(chat->CanSend());
}

// With one line more than fits, the oldest is dropped: "1" goes and "2" moves to the front. From
// then on the size stands still, and the running total alone shows that lines were added.
TEST(ChatHistoryModelTest, KeepsTheLastTwoHundredAndCountsAll)
{
    ChatHistoryModel history;
    for (int i = 1; i <= 201; ++i)
        history.Add(0, true, "", std::to_string(i));
    EXPECT_EQ(history.Messages().size(), ChatHistoryModel::MAX_MESSAGES);
    EXPECT_EQ(history.Messages().front().Message, "2");
    EXPECT_EQ(history.Messages().back().Message, "201");
    EXPECT_EQ(history.TotalAdded(), 201);
}

// A line's own nickname comes first, then a name made from the lane, counted from one: lane 1
// gives "P2". Lane -1 means an unknown sender and gives an empty name instead of "P0".
TEST_F(CommunicationFixture, WithoutARoomNoChatLogIsBuilt)
{
    ASSERT_TRUE(chat->SendChat("hello"));
    const MatchChatReportBuilder builder(chat->HistoryModel());
    EXPECT_FALSE(builder.CanBuild());
    EXPECT_FALSE(builder.BuildStagePayload());
    EXPECT_FALSE(MatchChatReportBuilder::RoomId());
    EXPECT_EQ(builder.ResolveNickname({ 1, false, "", "x" }), "P2");
    EXPECT_EQ(builder.ResolveNickname({ -1, false, "", "x" }), "");
    EXPECT_EQ(builder.ResolveNickname({ 0, false, "Kestrel", "x" }), "Kestrel");
}

/// This device's battle services and a partner's plain runner in one relay room on loopback: the partner opened the
/// room, so he is its master client and player 1 (lane 0); this device is lane 1.
class OnlineChatTest : public Testing::RelayMatchFixture {
protected:
    void SetUp() override
    {
        RelayMatchFixture::SetUp();
        const auto channel = Testing::AddGameEventHub()->GetEvent<CommunicationEventChannel>();
        channel->OnChatReceived.Subscribe(log.Get(), &ChannelLog::Chat);
        channel->OnEmoteReceived.Subscribe(log.Get(), &ChannelLog::Emote);
        // The fixture keeps the owning pointer, so the registered tables live for the whole test.
        tables = Testing::RegisterShippedTables();
    }
    // The match session and the service locators are static and outlive a test, so they are
    // emptied here, before the base fixture takes the relay match down. The scene locator may not
    // exist if a test stopped early, hence the check.
    void TearDown() override
    {
        PhotonMatchSession::Clear();
        GlobalServiceLocator::Instance().Clear();
        if (SceneServiceLocator::Instance())
            SceneServiceLocator::Instance()->Clear();
        RelayMatchFixture::TearDown();
    }
    // Brings up both sides in an order that decides the lanes: the partner has to join first to
    // become master client and lane 0. A new test that needs other lanes must change the join
    // order.
    void StartMatch()
    {
        auto config = std::make_shared<RuntimeConfig>();
        config->Seed = 11;
        config->MaxLife = 10;
        auto partnerPlayer = std::make_shared<RuntimePlayer>();
        partnerPlayer->Nickname = "Partner";
        // A fatal assertion inside StartPartner ends only that function, so the macro is needed to
        // stop here as well.
        ASSERT_NO_FATAL_FAILURE(StartPartner(JoinRoom("partner", "coop", 2), config, partnerPlayer));

        client = JoinRoom("device", "coop", 2);
        PhotonMatchSession::SetClient(client);
        auto start = service->StartSession(client, [](RuntimeConfig&) { }, {});
        ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
        // Until the simulation has confirmed the local player, a message carries lane -1, so the
        // chat is set up after this wait.
        ASSERT_TRUE(RunUntil([&] { return LocalPlayerSlotResolver::IsResolved(); }));
        Engine::SceneManager::ActiveScene().CreateRoot("communication")->AddComponent<CommunicationInitializer>();
        // The partner gets a bare transport on his runner's client and no chat service. His log
        // therefore shows payloads exactly as they crossed the room, without a second cleaning.
        partnerTransport = Engine::New<RealtimeMessageTransport>(Engine::Ref<Relay::RelayClient>(&partner->Client()));
        partnerTransport->RegisterHandler(
            CommunicationEventCodes::Chat, RealtimeMessageTransport::Handler(partnerLog.Get(), &EventLog::Received));
        partnerTransport->RegisterHandler(
            CommunicationEventCodes::Emote, RealtimeMessageTransport::Handler(partnerLog.Get(), &EventLog::Received));
    }

    Engine::Owned<ChannelLog> log = Engine::New<ChannelLog>();
    Engine::Owned<SpecDataService> tables;
    // Owned by the test. TearDown clears the match session that was given this client before the
    // members are destroyed.
    Engine::Owned<Relay::RelayClient> client;
    Engine::Owned<RealtimeMessageTransport> partnerTransport;
    Engine::Owned<EventLog> partnerLog = Engine::New<EventLog>();
};

TEST_F(OnlineChatTest, LinesAndEmotesTravelThroughTheRoomWithTheirSendersLane)
{
    StartMatch();
    const auto chatService = SceneServiceLocator::Instance()->Get<InGameChatService>();
    const auto emoteService = SceneServiceLocator::Instance()->Get<InGameEmoteService>();
    ASSERT_TRUE(chatService && emoteService);

    ASSERT_TRUE(chatService->SendChat("  hi partner, you idiot  "));
    ASSERT_TRUE(emoteService->SendEmote(10));
    // Sending is finished only when the room has delivered, so both sides are run until the two
    // events are in.
    ASSERT_TRUE(RunUntil([&] { return partnerLog->events.size() == 2; }));
    const int32_t deviceActor = client->LocalPlayer()->ActorNumber;
    EXPECT_EQ(partnerLog->events[0].first, deviceActor);
    // The text was trimmed and masked before it left this device; the partner's side has no filter
    // that could have done it.
    EXPECT_EQ(std::get<std::string>(partnerLog->events[0].second), "hi partner, you *****");
    EXPECT_EQ(std::get<int32_t>(partnerLog->events[1].second), 10);

    // The partner's raw line is cleaned again here, and named by his lane.
    partner->Client().RaiseEvent(CommunicationEventCodes::Chat, std::string(" 바보 hello "));
    partner->Client().RaiseEvent(CommunicationEventCodes::Emote, int32_t(3));
    // Index 0 of either log is this device's own message, shown at once when it was sent; index 1
    // is the partner's. That is why two of each are awaited and lane 1 is expected before lane 0.
    ASSERT_TRUE(RunUntil([&] { return log->chats.size() == 2 && log->emotes.size() == 2; }));
    EXPECT_EQ(log->chats[0].lane, 1);
    EXPECT_TRUE(log->chats[0].isLocal);
    EXPECT_EQ(log->chats[1].lane, 0);
    EXPECT_FALSE(log->chats[1].isLocal);
    EXPECT_EQ(log->chats[1].text, "** hello");
    EXPECT_EQ(log->emotes[1].lane, 0);
    EXPECT_EQ(log->emotes[1].text, "3");

    // Only the room's master client reports the chat; this device is not it.
    const MatchChatReportBuilder builder(chatService->HistoryModel());
    EXPECT_FALSE(MatchChatReportBuilder::IsRoomOwner());
    EXPECT_FALSE(builder.BuildStagePayload());
    // The room is known even to a client that is not its owner, so the missing payload above comes
    // from the ownership check and not from a missing room.
    EXPECT_EQ(MatchChatReportBuilder::RoomId(), std::optional<std::string>("coop"));
    // Co-op lines carry no nickname: the report names a lane by the player's match nickname.
    EXPECT_EQ(chatService->History().Messages()[1].SenderNickname, "");
    // "Partner" is the nickname that StartMatch put into the partner's RuntimePlayer, found here
    // through lane 0.
    EXPECT_EQ(builder.ResolveNickname(chatService->History().Messages()[1]), "Partner");

    // The fixture's members are destroyed only after TearDown, so the transport on the partner's
    // client is disposed by hand while the match still exists.
    partnerTransport->Dispose();
    auto stop = service->StopSession();
    EXPECT_TRUE(RunUntil([&] { return stop.IsDone(); }, nullptr, 5));
}

} // namespace
} // namespace Morvane::Template
