/*
 * Turns protocol messages into bytes and back for the link between an online runner and the relay
 * room plugin. Encode and Decode switch on the leading type byte and handle just the fields that
 * type uses, in the same order on both sides, so a change to one needs the same change in the
 * other. Encode applies no limits; Decode enforces the size and index bounds, marks the reader as
 * failed when one is broken, and gives its verdict after the last field.
 */
#include "lockstep/OnlineProtocol.h"

#include "relay/Wire.h"

namespace Lockstep::Online {

namespace {

// The field order must match ReadEntry, and the field widths must match the sum in EncodedSize.
void WriteEntry(Relay::WireWriter& w, const Entry& e)
{
    w.I32(e.Tick);
    w.U8(e.Player);
    w.U8(uint8_t(e.Kind));
    w.U32(e.Sequence);
    w.I32(e.Actor);
    w.U8(e.LocalSlot);
    w.Blob(e.Bytes);
}

Entry ReadEntry(Relay::WireReader& r)
{
    Entry e;
    e.Tick = r.I32();
    e.Player = r.U8();
    const uint8_t kind = r.U8();
    e.Kind = EntryKind(kind);
    e.Sequence = r.U32();
    e.Actor = r.I32();
    e.LocalSlot = r.U8();
    // The limit depends on the kind read just before: commands have a smaller one than player
    // records.
    e.Bytes = r.Blob(e.Kind == EntryKind::Command ? MaxCommandBytes : MaxPlayerBytes);
    // The raw byte is tested because the cast to EntryKind accepts values that have no enumerator.
    // Player and slot later serve as array indexes and shift counts, so they must lie in 0 to 5.
    if (kind > 1 || e.Player >= MaxPlayers || e.LocalSlot >= MaxPlayers || e.Tick < 0)
        r.Fail();
    return e;
}

} // namespace

size_t EncodedSize(const Entry& entry)
{
    // The terms follow WriteEntry: tick, player, kind, sequence, actor, slot, then the length of
    // the blob and its bytes. An entry with 100 bytes of payload takes 119.
    return 4 + 1 + 1 + 4 + 4 + 1 + 4 + entry.Bytes.size();
}

std::vector<std::byte> Encode(const Message& m)
{
    Relay::WireWriter w;
    w.U8(uint8_t(m.Type));
    switch (m.Type) {
    case MessageType::Start:
        w.Bool(m.Rejoin);
        w.Blob(m.Config);
        break;
    case MessageType::AddPlayer:
        w.U8(m.LocalSlot);
        w.Blob(m.Bytes);
        break;
    case MessageType::Command:
        w.U8(m.LocalSlot);
        w.U32(m.Sequence);
        w.Blob(m.Bytes);
        break;
    case MessageType::Checksum:
        w.I32(m.Tick);
        w.U64(m.Checksum);
        break;
    case MessageType::Snapshot:
        w.U32(m.RequestId);
        w.I32(m.Tick);
        w.Blob(m.Bytes);
        break;
    // Mode decides how the receiver uses Tick and Bytes, but both are written for every mode, so
    // the layout stays the same.
    case MessageType::Welcome:
        w.U8(uint8_t(m.Mode));
        w.Blob(m.Config);
        w.I32(m.Tick);
        w.Blob(m.Bytes);
        w.I32(m.ServerTick);
        w.U32(uint32_t(m.Seats.size()));
        for (const auto& seat : m.Seats) {
            w.U8(seat.Player);
            w.I32(seat.Actor);
            w.Text(seat.ClientId);
            w.U8(seat.LocalSlot);
            w.I32(seat.AddedTick);
            w.Blob(seat.Data);
        }
        break;
    case MessageType::Ticks:
        w.I32(m.Tick);
        w.U32(uint32_t(m.Entries.size()));
        for (const auto& entry : m.Entries)
            WriteEntry(w, entry);
        break;
    case MessageType::Confirm:
        w.U8(m.LocalSlot);
        w.U8(m.Player);
        break;
    case MessageType::ChecksumReport:
        w.I32(m.Actor);
        w.I32(m.Tick);
        w.U64(m.Checksum);
        break;
    case MessageType::SnapshotRequest:
        w.U32(m.RequestId);
        break;
    case MessageType::Refused:
        w.Text(m.Reason);
        break;
    }
    return w.Take();
}

// A failed range check does not return at once; reading goes on and the result is settled by the
// Finished test at the end.
std::optional<Message> Decode(std::span<const std::byte> bytes)
{
    Relay::WireReader r(bytes);
    Message m;
    m.Type = MessageType(r.U8());
    switch (m.Type) {
    case MessageType::Start:
        m.Rejoin = r.Bool();
        m.Config = r.Blob(MaxConfigBytes);
        break;
    case MessageType::AddPlayer:
        m.LocalSlot = r.U8();
        m.Bytes = r.Blob(MaxPlayerBytes);
        if (m.LocalSlot >= MaxPlayers)
            r.Fail();
        break;
    case MessageType::Command:
        m.LocalSlot = r.U8();
        m.Sequence = r.U32();
        m.Bytes = r.Blob(MaxCommandBytes);
        if (m.LocalSlot >= MaxPlayers)
            r.Fail();
        break;
    case MessageType::Checksum:
        m.Tick = r.I32();
        m.Checksum = r.U64();
        break;
    case MessageType::Snapshot:
        m.RequestId = r.U32();
        m.Tick = r.I32();
        m.Bytes = r.Blob(MaxSnapshotBytes);
        break;
    case MessageType::Welcome: {
        const uint8_t mode = r.U8();
        // Checked here because HandleWelcome in the online runner uses the mode as an index into a
        // table of three texts.
        if (mode > 2)
            r.Fail();
        m.Mode = WelcomeMode(mode);
        m.Config = r.Blob(MaxConfigBytes);
        m.Tick = r.I32();
        m.Bytes = r.Blob(MaxSnapshotBytes);
        m.ServerTick = r.I32();
        // The count is bounded by MaxPlayers before the list is resized, so a message cannot ask
        // for a larger allocation.
        m.Seats.resize(r.Count(MaxPlayers));
        for (auto& seat : m.Seats) {
            seat.Player = r.U8();
            seat.Actor = r.I32();
            seat.ClientId = r.Text(128);
            seat.LocalSlot = r.U8();
            seat.AddedTick = r.I32();
            seat.Data = r.Blob(MaxPlayerBytes);
            if (seat.Player >= MaxPlayers || seat.LocalSlot >= MaxPlayers)
                r.Fail();
        }
        break;
    }
    case MessageType::Ticks: {
        m.Tick = r.I32();
        const uint32_t count = r.Count(1u << 20);
        // Entries are appended one at a time and the loop ends at the first failure, so a huge
        // count in a short message neither reserves memory up front nor keeps looping.
        for (uint32_t i = 0; i < count && !r.Failed(); ++i)
            m.Entries.push_back(ReadEntry(r));
        break;
    }
    case MessageType::Confirm:
        m.LocalSlot = r.U8();
        m.Player = r.U8();
        if (m.LocalSlot >= MaxPlayers || m.Player >= MaxPlayers)
            r.Fail();
        break;
    case MessageType::ChecksumReport:
        m.Actor = r.I32();
        m.Tick = r.I32();
        m.Checksum = r.U64();
        break;
    case MessageType::SnapshotRequest:
        m.RequestId = r.U32();
        break;
    case MessageType::Refused:
        m.Reason = r.Text(1024);
        break;
    // Covers the unused values between the two groups of types, such as 6 to 15, as well as those
    // past the last one.
    default:
        return std::nullopt;
    }
    // Bytes left over after the last field also make the message invalid.
    if (!r.Finished())
        return std::nullopt;
    return m;
}

} // namespace Lockstep::Online
