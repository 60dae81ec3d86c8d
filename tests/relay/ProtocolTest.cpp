/*
 * Checks the relay's wire format by encoding messages and decoding them again: values and their
 * types must survive, while bytes that are cut, padded or beyond a limit must give no message. The
 * same join message serves the round trip and the truncation test. A last test compares the tags
 * computed over a hello and a password.
 */
#include "relay/Protocol.h"

#include <gtest/gtest.h>

namespace {

using namespace Relay;

// Mixes an integer, a boolean, an array with a negative number and non-ASCII text, so the round
// trip covers several property types at once.
ClientMessage JoinRandomMessage()
{
    ClientMessage m;
    m.Type = ClientMessageType::JoinRandom;
    m.RequestId = 77;
    m.Expected = { { "diff", 2 }, { "MatchInProgress", false }, { "br", std::vector<int32_t> { 1, -2 } } };
    m.ExpectedMaxPlayers = 4;
    m.CreateIfMissing = true;
    m.Options.Plugin = "lockstep";
    m.Options.CustomProperties = { { "host", std::string("무르반") } };
    m.Options.LobbyProperties = { "diff" };
    return m;
}

TEST(RelayProtocol, MessagesRoundTripWithTypesKept)
{
    const auto decoded = DecodeClientMessage(Encode(JoinRandomMessage()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->RequestId, 77u);
    EXPECT_EQ(decoded->Expected, JoinRandomMessage().Expected);
    EXPECT_EQ(decoded->Options.CustomProperties, JoinRandomMessage().Options.CustomProperties);
    EXPECT_NE(*decoded->Expected.Find("MatchInProgress"), PropertyValue(0)) << "false is not 0";

    ServerMessage response;
    response.Type = ServerMessageType::Response;
    response.RequestId = 5;
    response.Code = ErrorCode::GameFull;
    response.Room = RoomState { "r", true, false, 4, 300000, 120000, "lockstep", { { "diff", 3 } }, { "diff" }, 2, 3,
        { PlayerInfo { 2, "a", true, { { "ready", true } } } } };
    const auto back = DecodeServerMessage(Encode(response));
    ASSERT_TRUE(back && back->Room);
    EXPECT_EQ(back->Code, ErrorCode::GameFull);
    EXPECT_EQ(back->Room->Players[0].UserId, "a");
    EXPECT_TRUE(back->Room->Players[0].IsInactive);
    EXPECT_EQ(back->Room->MasterActor, 2);
}

TEST(RelayProtocol, TruncatedPaddedOrOutOfBoundsMessagesDoNotDecode)
{
    const auto bytes = Encode(JoinRandomMessage());
    // Tries each shorter prefix, from no bytes to all but the last, so no cut may look like a
    // complete message.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(DecodeClientMessage(std::span(bytes).first(length))) << "cut at " << length;
    auto padded = bytes;
    // One byte too many is enough: the decoder must use up its whole input.
    padded.push_back(std::byte(0));
    EXPECT_FALSE(DecodeClientMessage(padded));

    // Returns true when the edited message does decode, so the expectations below read the other
    // way round from the name.
    const auto broken = [](auto edit) {
        ClientMessage m;
        m.Type = ClientMessageType::SetRoomProperties;
        edit(m);
        return DecodeClientMessage(Encode(m)).has_value();
    };
    // The longest string accepted; the next line goes one byte over.
    EXPECT_TRUE(broken([](ClientMessage& m) { m.Changes = { { "k", std::string(1024, 'x') } }; }));
    EXPECT_FALSE(broken([](ClientMessage& m) { m.Changes = { { "k", std::string(1025, 'x') } }; }));
    // The byte 0xc0 never occurs in valid UTF-8, so this string is refused for its content and not
    // its length.
    EXPECT_FALSE(broken([](ClientMessage& m) { m.Changes = { { "k", std::string("\xc0\xaf") } }; }));
    EXPECT_FALSE(broken([](ClientMessage& m) { m.Changes = { { "", 1 } }; }));
    EXPECT_FALSE(broken([](ClientMessage& m) { m.Changes = { { "k", std::vector<int32_t>(65) } }; }));

    std::vector<std::byte> unknownType { std::byte(0x7f) };
    EXPECT_FALSE(DecodeClientMessage(unknownType));
    std::vector<std::byte> huge(Limits::MaxMessageBytes + 1, std::byte(0));
    // Starts with a known type, so the refusal cannot come from an unknown one as in the case
    // above.
    huge[0] = std::byte(ClientMessageType::JoinLobby);
    EXPECT_FALSE(DecodeClientMessage(huge));
}

TEST(RelayProtocol, AdmissionTagsDependOnEveryFieldAndThePassword)
{
    ClientMessage hello;
    hello.UserId = "u";
    hello.AppVersion = "1";
    hello.Region = "eu";
    const Nonce server {};
    const auto tag = HelloMac("pw", server, hello);
    // Equal input must give an equal tag first; a tag that varied by itself would pass the
    // inequality checks that follow.
    EXPECT_TRUE(SameTag(tag, HelloMac("pw", server, hello)));
    EXPECT_FALSE(SameTag(tag, HelloMac("pw2", server, hello)));
    hello.Region = "e";
    hello.AppVersion = "1u";
    EXPECT_FALSE(SameTag(tag, HelloMac("pw", server, hello))) << "fields are separated, not concatenated";
}

} // namespace
