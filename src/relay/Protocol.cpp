/*
 * Turns relay messages into bytes and back, and computes the tags and public user ids used beside
 * them. A message is one type byte followed by that type's fields in a fixed order without names,
 * so a Write helper and its Read twin, or an Encode case and its decode case, have to change
 * together. Limits are applied here when reading, not when writing. Read helpers mark a failure in
 * the shared WireReader and carry on; the decoders settle it once at the end and then give either
 * a whole message or nothing.
 */
#include "relay/Protocol.h"

#include "engine/device/Hash.h"

namespace Relay {

namespace {

// These numbers travel in the message: the integer 7 goes out as tag 2 and then its value. A new
// kind belongs at the end, with a branch in both WriteValue and ReadValue, as reordering would
// change the meaning of bytes from a peer built earlier.
enum class ValueTag : uint8_t { Null = 0, Bool, Int, Text, IntArray };

// Writes the tag and then the value. A kind added to PropertyValue without a branch of its own
// would land in the last one, where std::get throws for anything but the integer list.
void WriteValue(WireWriter& w, const PropertyValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) {
        w.U8(uint8_t(ValueTag::Null));
    } else if (const auto* b = std::get_if<bool>(&value)) {
        w.U8(uint8_t(ValueTag::Bool));
        w.Bool(*b);
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
        w.U8(uint8_t(ValueTag::Int));
        w.I32(*i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        w.U8(uint8_t(ValueTag::Text));
        w.Text(*s);
    } else {
        const auto& list = std::get<std::vector<int32_t>>(value);
        w.U8(uint8_t(ValueTag::IntArray));
        w.U32(uint32_t(list.size()));
        for (const int32_t item : list)
            w.I32(item);
    }
}

PropertyValue ReadValue(WireReader& r)
{
    // The byte is cast without a check, so an unknown tag such as 9 matches no case, leaves the
    // switch and fails the message; the null returned after that is only a filler.
    switch (ValueTag(r.U8())) {
    case ValueTag::Null:
        return {};
    case ValueTag::Bool:
        return r.Bool();
    case ValueTag::Int:
        return r.I32();
    case ValueTag::Text:
        return r.Text(Limits::MaxTextValueBytes);
    case ValueTag::IntArray: {
        // The count sizes the vector before a single item has been read, which is why it is read
        // against a limit.
        const uint32_t count = r.Count(Limits::MaxArrayLength);
        std::vector<int32_t> list(count);
        for (auto& item : list)
            item = r.I32();
        return list;
    }
    }
    r.Fail();
    return {};
}

void WriteProperties(WireWriter& w, const Properties& properties)
{
    // The count goes first because the list has no end mark.
    w.U32(uint32_t(properties.size()));
    for (const auto& [key, value] : properties) {
        w.Text(key);
        WriteValue(w, value);
    }
}

Properties ReadProperties(WireReader& r)
{
    Properties properties;
    const uint32_t count = r.Count(Limits::MaxProperties);
    // Stops at the first failure, so a cut-off message with a high count does not run through all
    // its rounds.
    for (uint32_t i = 0; i < count && !r.Failed(); ++i) {
        std::string key = r.Text(Limits::MaxKeyBytes);
        // IsValidKey refuses an empty key as well. The loop still stores the entry, but the mark
        // makes the decoder drop the whole message.
        if (key.empty())
            r.Fail();
        properties.InsertOrAssign(key, ReadValue(r));
    }
    return properties;
}

void WriteNames(WireWriter& w, const std::vector<std::string>& names)
{
    w.U32(uint32_t(names.size()));
    for (const auto& name : names)
        w.Text(name);
}

// The names are held to the same byte limit as property keys.
std::vector<std::string> ReadNames(WireReader& r)
{
    std::vector<std::string> names(r.Count(Limits::MaxLobbyKeys));
    for (auto& name : names)
        name = r.Text(Limits::MaxKeyBytes);
    return names;
}

// Packs three states into one byte: 0 for no value, 1 for false, 2 for true. A plain bool could
// not tell "not given" from false, which matters for the open and visible switches of a room.
void WriteOptional(WireWriter& w, const std::optional<bool>& value)
{
    w.U8(value ? (*value ? 2 : 1) : 0);
}

std::optional<bool> ReadOptional(WireReader& r)
{
    const uint8_t raw = r.U8();
    // Only 0, 1 and 2 have a meaning, so any other byte fails the message.
    if (raw > 2)
        r.Fail();
    if (raw == 0)
        return std::nullopt;
    return raw == 2;
}

// No length is written, as both ends rely on the fixed size of Nonce; changing that size changes
// the format. The Mac of Hello and the Proof of Welcome travel the same way.
void WriteNonce(WireWriter& w, const Nonce& nonce)
{
    for (const uint8_t b : nonce)
        w.U8(b);
}

Nonce ReadNonce(WireReader& r)
{
    Nonce nonce {};
    for (auto& b : nonce)
        b = r.U8();
    return nonce;
}

void WriteOptions(WireWriter& w, const RoomOptions& o)
{
    w.I32(o.MaxPlayers);
    w.Bool(o.IsOpen);
    w.Bool(o.IsVisible);
    w.I32(o.PlayerTtlMs);
    w.I32(o.EmptyRoomTtlMs);
    w.Bool(o.PublishUserId);
    w.Text(o.Plugin);
    WriteProperties(w, o.CustomProperties);
    WriteNames(w, o.LobbyProperties);
}

// Each field is read in its own statement because the order of the reads is the format; as
// arguments of one function call they could be evaluated in any order. Only the sizes of texts and
// lists are limited here, while numbers such as MaxPlayers come through as sent.
RoomOptions ReadOptions(WireReader& r)
{
    RoomOptions o;
    o.MaxPlayers = r.I32();
    o.IsOpen = r.Bool();
    o.IsVisible = r.Bool();
    o.PlayerTtlMs = r.I32();
    o.EmptyRoomTtlMs = r.I32();
    o.PublishUserId = r.Bool();
    o.Plugin = r.Text(Limits::MaxNameBytes);
    o.CustomProperties = ReadProperties(r);
    o.LobbyProperties = ReadNames(r);
    return o;
}

void WritePlayer(WireWriter& w, const PlayerInfo& p)
{
    w.I32(p.ActorNumber);
    w.Text(p.UserId);
    w.Bool(p.IsInactive);
    WriteProperties(w, p.CustomProperties);
}

PlayerInfo ReadPlayer(WireReader& r)
{
    PlayerInfo p;
    p.ActorNumber = r.I32();
    p.UserId = r.Text(Limits::MaxUserIdBytes);
    p.IsInactive = r.Bool();
    p.CustomProperties = ReadProperties(r);
    return p;
}

// The layout is not that of WriteOptions, although many fields are the same: the order differs,
// and the two actor numbers and the players follow at the end.
void WriteRoom(WireWriter& w, const RoomState& room)
{
    w.Text(room.Name);
    w.Bool(room.IsOpen);
    w.Bool(room.IsVisible);
    w.I32(room.MaxPlayers);
    w.I32(room.PlayerTtlMs);
    w.I32(room.EmptyRoomTtlMs);
    w.Text(room.Plugin);
    WriteProperties(w, room.CustomProperties);
    WriteNames(w, room.LobbyProperties);
    w.I32(room.MasterActor);
    w.I32(room.LocalActor);
    w.U32(uint32_t(room.Players.size()));
    for (const auto& player : room.Players)
        WritePlayer(w, player);
}

RoomState ReadRoom(WireReader& r)
{
    RoomState room;
    room.Name = r.Text(Limits::MaxNameBytes);
    room.IsOpen = r.Bool();
    room.IsVisible = r.Bool();
    room.MaxPlayers = r.I32();
    room.PlayerTtlMs = r.I32();
    room.EmptyRoomTtlMs = r.I32();
    room.Plugin = r.Text(Limits::MaxNameBytes);
    room.CustomProperties = ReadProperties(r);
    room.LobbyProperties = ReadNames(r);
    room.MasterActor = r.I32();
    room.LocalActor = r.I32();
    // The limit is the protocol's own and does not depend on the MaxPlayers read above, which is
    // just a number from the message.
    room.Players.resize(r.Count(uint32_t(Limits::MaxPlayersPerRoom)));
    for (auto& player : room.Players)
        player = ReadPlayer(r);
    return room;
}

} // namespace

// Without a default case, compilers can warn when an enumerator is added but not named here. The
// return after the switch serves a value cast from an unknown number.
const char* NameOf(DisconnectCause cause)
{
    switch (cause) {
    case DisconnectCause::None:
        return "None";
    case DisconnectCause::ExceptionOnConnect:
        return "ExceptionOnConnect";
    case DisconnectCause::Exception:
        return "Exception";
    case DisconnectCause::ServerTimeout:
        return "ServerTimeout";
    case DisconnectCause::ClientTimeout:
        return "ClientTimeout";
    case DisconnectCause::InvalidAuthentication:
        return "InvalidAuthentication";
    case DisconnectCause::DisconnectByServerLogic:
        return "DisconnectByServerLogic";
    case DisconnectCause::MaxCcuReached:
        return "MaxCcuReached";
    case DisconnectCause::DisconnectByProtocolError:
        return "DisconnectByProtocolError";
    case DisconnectCause::DisconnectByRejoin:
        return "DisconnectByRejoin";
    case DisconnectCause::DisconnectByClientLogic:
        return "DisconnectByClientLogic";
    case DisconnectCause::DisconnectByOperationLimit:
        return "DisconnectByOperationLimit";
    case DisconnectCause::ApplicationQuit:
        return "ApplicationQuit";
    }
    return "Unknown";
}

// Uses the byte limit that ReadProperties applies, so a key that passes here is not too long for
// the decoder. Length counts in UTF-8 bytes, not characters: "é" takes two.
bool IsValidKey(const std::string& key)
{
    return !key.empty() && key.size() <= Limits::MaxKeyBytes && IsValidUtf8(key);
}

// Text and integer lists are the kinds that can outgrow the format; the others have a fixed size
// and pass. The limits are those of ReadValue.
bool IsValidValue(const PropertyValue& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return s->size() <= Limits::MaxTextValueBytes && IsValidUtf8(*s);
    if (const auto* list = std::get_if<std::vector<int32_t>>(&value))
        return list->size() <= Limits::MaxArrayLength;
    return true;
}

// Writes just the members that belong to the type and ignores the rest: LeaveRoom is the type
// byte, the request id and one flag. A new type without a case here would go out as its type byte
// alone.
std::vector<std::byte> Encode(const ClientMessage& m)
{
    WireWriter w;
    w.U8(uint8_t(m.Type));
    switch (m.Type) {
    case ClientMessageType::Hello:
        w.U16(m.Protocol);
        w.Text(m.UserId);
        w.Text(m.AppVersion);
        w.Text(m.Region);
        WriteNonce(w, m.ClientNonce);
        // HelloMac covers the client nonce and the three texts above, so they must have their
        // final values before the tag is made; a later change leaves a tag that no longer matches.
        WriteNonce(w, m.Mac);
        break;
    case ClientMessageType::CreateRoom:
        w.U32(m.RequestId);
        w.Text(m.RoomName);
        WriteOptions(w, m.Options);
        break;
    case ClientMessageType::JoinRoom:
        w.U32(m.RequestId);
        w.Text(m.RoomName);
        w.Bool(m.CreateIfMissing);
        // Written even when CreateIfMissing is false, so that the layout does not depend on the
        // flag.
        WriteOptions(w, m.Options);
        break;
    case ClientMessageType::JoinRandom:
        w.U32(m.RequestId);
        WriteProperties(w, m.Expected);
        w.I32(m.ExpectedMaxPlayers);
        w.Bool(m.CreateIfMissing);
        WriteOptions(w, m.Options);
        break;
    case ClientMessageType::Rejoin:
        w.U32(m.RequestId);
        w.Text(m.RoomName);
        break;
    case ClientMessageType::LeaveRoom:
        w.U32(m.RequestId);
        w.Bool(m.BecomeInactive);
        break;
    case ClientMessageType::SetRoomProperties:
        w.U32(m.RequestId);
        WriteProperties(w, m.Changes);
        WriteOptional(w, m.SetOpen);
        WriteOptional(w, m.SetVisible);
        break;
    case ClientMessageType::SetPlayerProperties:
        w.U32(m.RequestId);
        WriteProperties(w, m.Changes);
        break;
    case ClientMessageType::JoinLobby:
    case ClientMessageType::LeaveLobby:
        w.U32(m.RequestId);
        break;
    case ClientMessageType::RaiseEvent:
        // There is no request id in this message, so a Response could not be matched to it.
        w.U8(m.EventCode);
        WriteValue(w, m.EventValue);
        break;
    case ClientMessageType::Plugin:
        // The payload has no length of its own: it is the rest of the message, so nothing may be
        // written after it.
        w.Raw(m.Payload);
        break;
    }
    return w.Take();
}

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::byte> bytes)
{
    // An empty message has no type byte to read. Until the type is known the plugin limit holds
    // for all; the check after the type byte then holds everything but Plugin to MaxMessageBytes.
    if (bytes.empty() || bytes.size() > Limits::MaxPluginMessageBytes)
        return std::nullopt;
    WireReader r(bytes);
    ClientMessage m;
    m.Type = ClientMessageType(r.U8());
    if (m.Type != ClientMessageType::Plugin && bytes.size() > Limits::MaxMessageBytes)
        return std::nullopt;
    switch (m.Type) {
    case ClientMessageType::Hello:
        // The version is passed on without a comparison, so judging it is left to the caller; on
        // the other side, DecodeServerMessage compares the one in Challenge itself.
        m.Protocol = r.U16();
        m.UserId = r.Text(Limits::MaxUserIdBytes);
        m.AppVersion = r.Text(Limits::MaxNameBytes);
        m.Region = r.Text(Limits::MaxNameBytes);
        m.ClientNonce = ReadNonce(r);
        m.Mac = ReadNonce(r);
        break;
    case ClientMessageType::CreateRoom:
        m.RequestId = r.U32();
        m.RoomName = r.Text(Limits::MaxNameBytes);
        m.Options = ReadOptions(r);
        break;
    case ClientMessageType::JoinRoom:
        m.RequestId = r.U32();
        m.RoomName = r.Text(Limits::MaxNameBytes);
        m.CreateIfMissing = r.Bool();
        m.Options = ReadOptions(r);
        break;
    case ClientMessageType::JoinRandom:
        m.RequestId = r.U32();
        m.Expected = ReadProperties(r);
        m.ExpectedMaxPlayers = r.I32();
        m.CreateIfMissing = r.Bool();
        m.Options = ReadOptions(r);
        break;
    case ClientMessageType::Rejoin:
        m.RequestId = r.U32();
        m.RoomName = r.Text(Limits::MaxNameBytes);
        break;
    case ClientMessageType::LeaveRoom:
        m.RequestId = r.U32();
        m.BecomeInactive = r.Bool();
        break;
    case ClientMessageType::SetRoomProperties:
        m.RequestId = r.U32();
        m.Changes = ReadProperties(r);
        m.SetOpen = ReadOptional(r);
        m.SetVisible = ReadOptional(r);
        break;
    case ClientMessageType::SetPlayerProperties:
        m.RequestId = r.U32();
        m.Changes = ReadProperties(r);
        break;
    case ClientMessageType::JoinLobby:
    case ClientMessageType::LeaveLobby:
        m.RequestId = r.U32();
        break;
    case ClientMessageType::RaiseEvent:
        m.EventCode = r.U8();
        m.EventValue = ReadValue(r);
        break;
    case ClientMessageType::Plugin:
        // Everything after the type byte is payload: 10 bytes give 9, and a lone type byte gives
        // an empty payload. It returns at once because the reader has consumed only that first
        // byte and would not count as finished.
        m.Payload.assign(bytes.begin() + 1, bytes.end());
        return m;
    // The type is a cast byte, so numbers outside the enum do arrive here.
    default:
        return std::nullopt;
    }
    // The single check for all the reads above: a failed read or bytes left over after the last
    // field refuse the message, so a caller does not get a half-filled one.
    if (!r.Finished())
        return std::nullopt;
    return m;
}

std::vector<std::byte> Encode(const ServerMessage& m)
{
    WireWriter w;
    w.U8(uint8_t(m.Type));
    switch (m.Type) {
    case ServerMessageType::Challenge:
        // Taken from the constant and not from the message, so a sender has nothing to fill in;
        // the decoder compares it with its own.
        w.U16(Limits::ProtocolVersion);
        WriteNonce(w, m.ServerNonce);
        break;
    case ServerMessageType::Welcome:
        WriteNonce(w, m.Proof);
        break;
    case ServerMessageType::Response:
        w.U32(m.RequestId);
        w.I32(m.Code);
        w.Text(m.Message);
        // The flag tells the decoder whether a room follows, as a Response can come without one.
        w.Bool(m.Room.has_value());
        if (m.Room)
            WriteRoom(w, *m.Room);
        break;
    case ServerMessageType::PlayerJoined:
        WritePlayer(w, m.Player);
        break;
    case ServerMessageType::PlayerLeft:
        w.I32(m.Actor);
        w.Bool(m.BecameInactive);
        break;
    case ServerMessageType::RoomPropertiesChanged:
        WriteProperties(w, m.Changes);
        WriteOptional(w, m.IsOpen);
        WriteOptional(w, m.IsVisible);
        break;
    case ServerMessageType::PlayerPropertiesChanged:
        w.I32(m.Actor);
        WriteProperties(w, m.Changes);
        break;
    case ServerMessageType::MasterChanged:
        w.I32(m.Actor);
        break;
    case ServerMessageType::Event:
        w.I32(m.Actor);
        w.U8(m.EventCode);
        WriteValue(w, m.EventValue);
        break;
    case ServerMessageType::Plugin:
        w.Raw(m.Payload);
        break;
    case ServerMessageType::RoomList:
        w.Bool(m.FullList);
        w.U32(uint32_t(m.Rooms.size()));
        for (const auto& room : m.Rooms) {
            w.Text(room.Name);
            // A removed room is written with its other fields too, which gives every entry the
            // same layout.
            w.Bool(room.Removed);
            w.Bool(room.IsOpen);
            w.I32(room.MaxPlayers);
            w.I32(room.PlayerCount);
            WriteProperties(w, room.CustomProperties);
        }
        break;
    }
    return w.Take();
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const std::byte> bytes)
{
    if (bytes.empty() || bytes.size() > Limits::MaxPluginMessageBytes)
        return std::nullopt;
    WireReader r(bytes);
    ServerMessage m;
    m.Type = ServerMessageType(r.U8());
    // RoomList shares the plugin limit because it grows with the number of rooms; other types have
    // to fit MaxMessageBytes.
    if (m.Type != ServerMessageType::Plugin && m.Type != ServerMessageType::RoomList
        && bytes.size() > Limits::MaxMessageBytes)
        return std::nullopt;
    switch (m.Type) {
    case ServerMessageType::Challenge:
        // Another version ends the decoding before the nonce is read. The caller gets the same
        // empty result as for a malformed message.
        if (r.U16() != Limits::ProtocolVersion)
            return std::nullopt;
        m.ServerNonce = ReadNonce(r);
        break;
    case ServerMessageType::Welcome:
        m.Proof = ReadNonce(r);
        break;
    case ServerMessageType::Response:
        m.RequestId = r.U32();
        m.Code = r.I32();
        m.Message = r.Text(Limits::MaxTextValueBytes);
        if (r.Bool())
            m.Room = ReadRoom(r);
        break;
    case ServerMessageType::PlayerJoined:
        m.Player = ReadPlayer(r);
        break;
    case ServerMessageType::PlayerLeft:
        m.Actor = r.I32();
        m.BecameInactive = r.Bool();
        break;
    case ServerMessageType::RoomPropertiesChanged:
        m.Changes = ReadProperties(r);
        m.IsOpen = ReadOptional(r);
        m.IsVisible = ReadOptional(r);
        break;
    case ServerMessageType::PlayerPropertiesChanged:
        m.Actor = r.I32();
        m.Changes = ReadProperties(r);
        break;
    case ServerMessageType::MasterChanged:
        m.Actor = r.I32();
        break;
    case ServerMessageType::Event:
        m.Actor = r.I32();
        m.EventCode = r.U8();
        m.EventValue = ReadValue(r);
        break;
    case ServerMessageType::Plugin:
        m.Payload.assign(bytes.begin() + 1, bytes.end());
        return m;
    case ServerMessageType::RoomList: {
        m.FullList = r.Bool();
        // The entries are created before they are read, so this count needs its limit as well.
        m.Rooms.resize(r.Count(Limits::MaxRoomListEntries));
        for (auto& room : m.Rooms) {
            room.Name = r.Text(Limits::MaxNameBytes);
            room.Removed = r.Bool();
            room.IsOpen = r.Bool();
            room.MaxPlayers = r.I32();
            room.PlayerCount = r.I32();
            room.CustomProperties = ReadProperties(r);
        }
        break;
    }
    default:
        return std::nullopt;
    }
    if (!r.Finished())
        return std::nullopt;
    return m;
}

namespace {

// Makes an HMAC-SHA-256 with the password as the key. The whole digest is copied, so Nonce must
// hold at least its 32 bytes; that is how one type can serve for both nonces and tags.
Nonce Tag(const std::string& password, const Engine::Bytes& data)
{
    const auto digest = Engine::Hash::HmacSha256(Engine::AsBytes(password), data);
    Nonce tag {};
    std::copy(digest.begin(), digest.end(), tag.begin());
    return tag;
}

// The zero byte marks where a text ends, so neighbouring texts cannot run together: "ab" and "c"
// give ab0c0, "a" and "bc" give a0bc0, while without it both would be abc.
void Append(Engine::Bytes& data, std::string_view text)
{
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
}

} // namespace

// Both ends must build exactly these bytes, so the order of the parts is as binding as the message
// format. The nonces need no end mark because their size is fixed. The Mac member of the hello is
// left out, being the place for the result.
Nonce HelloMac(const std::string& password, const Nonce& serverNonce, const ClientMessage& hello)
{
    Engine::Bytes data;
    Append(data, "relay-hello");
    data.insert(data.end(), serverNonce.begin(), serverNonce.end());
    data.insert(data.end(), hello.ClientNonce.begin(), hello.ClientNonce.end());
    Append(data, hello.UserId);
    Append(data, hello.AppVersion);
    Append(data, hello.Region);
    return Tag(password, data);
}

// The counterpart of HelloMac, by which the other end shows that it knows the password too. The
// label differs and the client's nonce comes first, so the two tags differ even for the same pair
// of nonces.
Nonce WelcomeProof(const std::string& password, const Nonce& serverNonce, const Nonce& clientNonce)
{
    Engine::Bytes data;
    Append(data, "relay-welcome");
    data.insert(data.end(), clientNonce.begin(), clientNonce.end());
    data.insert(data.end(), serverNonce.begin(), serverNonce.end());
    return Tag(password, data);
}

// Uses a plain hash without the password, so a user id gives the same public id wherever it is
// computed. The label sets it apart from a bare SHA-256 of the id. The first 16 of the 32 digest
// bytes are kept, which makes 32 hex characters.
std::string PublicUserIdOf(const std::string& userId)
{
    Engine::Bytes data;
    Append(data, "relay-public-user");
    Append(data, userId);
    const auto digest = Engine::Hash::Sha256(data);
    return Engine::ToHex(Engine::ByteView(digest).first(16));
}

// Looks at all bytes and gathers the differences instead of stopping at the first, so the time
// taken does not tell how much of a tag matched. The bytes 0x5A and 0x5B leave 0x01, and the OR
// keeps that bit whatever follows.
bool SameTag(const Nonce& a, const Nonce& b)
{
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= uint8_t(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace Relay
