/*
 * Checks the bytes that commands and online messages turn into, and how damaged ones are refused.
 * The first tests write values with a `BitStream` and read them back in the same order, which is
 * required because the stream stores no types or names. The registry tests go one level up and
 * encode whole `SpawnCommand`s, then cut, extend or relabel the bytes. The last one compares a
 * tick message with a byte sequence written out by hand, so a change of layout fails even if
 * encoder and decoder still agree.
 */
#include "TestGame.h"
#include "lockstep/BitStream.h"
#include "lockstep/OnlineProtocol.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace TestGame;

TEST(BitStream, EveryFieldKindRoundTrips)
{
    bool flag = true;
    uint8_t byte = 0xa5;
    int32_t int32 = -123456;
    // The top bit and bits in both halves are set, so a lost sign or swapped halves would show.
    int64_t int64 = int64_t(0x8000000100000002ULL);
    Fixed fixed = Fixed::FromRaw(-7);
    FixedVector2 vector { Fixed::FromInt(3), Fixed::FromRaw(-1) };
    EntityHandle handle { 12, 34 };
    // Absent, empty and non-ASCII text are three separate cases: an absent string must not come
    // back as an empty one.
    std::optional<std::string> null;
    std::optional<std::string> empty = std::string();
    std::optional<std::string> text = std::string("대장 captain");

    auto writer = BitStream::ForWriting();
    writer.Serialize(flag);
    writer.Serialize(byte);
    writer.Serialize(int32);
    writer.Serialize(int64);
    writer.Serialize(fixed);
    writer.Serialize(vector);
    writer.Serialize(handle);
    writer.Serialize(null);
    writer.Serialize(empty);
    writer.Serialize(text);
    // A string costs one bit for its presence, 16 for its length and 8 for each byte. The absent
    // one stops after the first bit. The length counts bytes, not characters: the text has 14 in
    // UTF-8, which makes 508 bits in all.
    EXPECT_EQ(writer.BitLength(), 1 + 8 + 32 + 64 + 64 + 128 + 64 + 1 + 17 + 17 + 8 * text->size());

    auto reader = BitStream::ForReading(writer.Bytes());
    bool flag2 = false;
    uint8_t byte2 = 0;
    int32_t int32b = 0;
    int64_t int64b = 0;
    Fixed fixed2;
    FixedVector2 vector2;
    EntityHandle handle2;
    // `null2` starts with a value, so reading an absent string has to clear it and not just leave
    // it alone.
    std::optional<std::string> null2 = std::string("x"), empty2, text2;
    reader.Serialize(flag2);
    reader.Serialize(byte2);
    reader.Serialize(int32b);
    reader.Serialize(int64b);
    reader.Serialize(fixed2);
    reader.Serialize(vector2);
    reader.Serialize(handle2);
    reader.Serialize(null2);
    reader.Serialize(empty2);
    reader.Serialize(text2);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(flag2, flag);
    EXPECT_EQ(byte2, byte);
    EXPECT_EQ(int32b, int32);
    EXPECT_EQ(int64b, int64);
    EXPECT_EQ(fixed2, fixed);
    EXPECT_EQ(vector2, vector);
    EXPECT_EQ(handle2, handle);
    EXPECT_FALSE(null2.has_value());
    EXPECT_EQ(empty2, empty);
    EXPECT_EQ(text2, text);
}

TEST(BitStream, PacksEachValueLeastSignificantBitFirstRightAfterThePreviousOne)
{
    // Widths that start and end inside bytes, a whole word and high bits beyond the width, which are dropped.
    const std::vector<std::pair<uint64_t, int>> values { { 1, 1 }, { 0x5, 3 }, { 0xabcdef, 24 }, { 0xff, 0 },
        { 0x1ffff, 13 }, { 0xfedcba9876543210ULL, 64 }, { 0x3ffffffffffffffULL, 57 }, { 0x12345678, 32 },
        { 0xdeadbeefcafeULL, 47 }, { 0, 2 }, { 0x7f, 7 } };
    std::vector<uint8_t> expected;
    size_t bit = 0;
    auto writer = BitStream::ForWriting();
    for (const auto& [value, bits] : values) {
        // The expected bytes are built one bit at a time, independently of the writer. The first
        // two values fill the low four bits with 1011, and the lowest four bits of 0xabcdef go
        // above them, so the first byte is 0xfb.
        for (int i = 0; i < bits; ++i, ++bit) {
            if (bit / 8 == expected.size())
                expected.push_back(0);
            expected[bit / 8] |= uint8_t(((value >> i) & 1) << (bit % 8));
        }
        // `SerializeBits` takes its value by reference because it also reads, so a constant has to
        // be copied first.
        uint64_t written = value;
        writer.SerializeBits(written, bits);
    }
    ASSERT_EQ(writer.BitLength(), bit);
    std::vector<uint8_t> bytes;
    for (const std::byte b : writer.Bytes())
        bytes.push_back(uint8_t(b));
    EXPECT_EQ(bytes, expected);

    auto reader = BitStream::ForReading(writer.Bytes());
    for (const auto& [value, bits] : values) {
        uint64_t read = 0;
        reader.SerializeBits(read, bits);
        // Only the low bits survive: 0x1ffff in 13 bits comes back as 0x1fff, and a width of 0
        // gives 0. A width of 64 is handled apart, because shifting a 64-bit value by 64 is
        // undefined.
        EXPECT_EQ(read, bits == 64 ? value : value & ((uint64_t(1) << bits) - 1)) << bits << " bits";
    }
    EXPECT_FALSE(reader.Failed());
    uint64_t beyond = 0;
    // The values take 250 bits, which fill 32 bytes with 6 bits to spare. Eight more do not fit
    // even when those spare bits are counted.
    reader.SerializeBits(beyond, 8);
    EXPECT_TRUE(reader.Failed()) << "reading past the end";

    // A writer cleared after a longer stream writes the bytes a new one would: none of the old bits stay.
    auto reused = BitStream::ForWriting();
    uint64_t ones = ~uint64_t(0);
    // Eight times 56 bits leave 56 bytes of ones, more than the 32 written afterwards, so any bit
    // that was not cleared would show in the comparison.
    for (int i = 0; i < 8; ++i)
        reused.SerializeBits(ones, 56);
    reused.ClearForWriting();
    for (const auto& [value, bits] : values) {
        uint64_t written = value;
        reused.SerializeBits(written, bits);
    }
    EXPECT_TRUE(std::ranges::equal(reused.Bytes(), writer.Bytes()));
}

TEST(BitStream, AListTravelsAfterItsCountAndAWriterRefusesACountItCannotBack)
{
    const auto writeList = [](int32_t count, std::vector<int32_t> items, int32_t max) {
        auto writer = BitStream::ForWriting();
        writer.SerializeList(count, items, max, [&](int32_t& item) { writer.Serialize(item); });
        return writer;
    };
    const auto writer = writeList(2, { 7, 8, 9 }, 4);
    ASSERT_FALSE(writer.Failed());
    // The count and two entries take 32 bits each. The third item lies beyond the count and is not
    // written.
    EXPECT_EQ(writer.BitLength(), 96u);

    // A list read again keeps what stands past the new count.
    const auto readInto = [&](std::vector<int32_t> items) {
        auto reader = BitStream::ForReading(writer.Bytes());
        int32_t count = 0;
        reader.SerializeList(count, items, 4, [&](int32_t& item) { reader.Serialize(item); });
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(count, 2);
        return items;
    };
    EXPECT_EQ(readInto({}), (std::vector<int32_t> { 7, 8 }));
    // The list is overwritten in place and not shortened, so the count, not the list's size, tells
    // how many entries are valid.
    EXPECT_EQ(readInto({ 1, 2, 3 }), (std::vector<int32_t> { 7, 8, 3 }));

    // A reader would take whatever follows for the entries a count promises and the list lacks, or past the limit.
    EXPECT_TRUE(writeList(4, { 7, 8, 9 }, 4).Failed());
    // Here the list does hold five entries, but the limit is four.
    EXPECT_TRUE(writeList(5, { 1, 2, 3, 4, 5 }, 4).Failed());
    // A negative count promises no entries, so an empty list is enough to back it.
    EXPECT_FALSE(writeList(-1, {}, 4).Failed());
}

TEST(CommandRegistry, DecoderDropsWhatItCannotReadWhole)
{
    Game game;
    SpawnCommand command;
    command.Count = 3;
    command.Value = 9;
    command.Note = "hello";
    const auto bytes = game.Commands().Encode(command);
    ASSERT_FALSE(bytes.empty());
    const auto decoded = game.Commands().Decode(bytes);
    ASSERT_TRUE(decoded.Value);
    const auto* back = decoded.Value->As<SpawnCommand>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Count, 3);
    EXPECT_EQ(back->Note, "hello");

    // Every proper prefix is tried, from no bytes at all to one byte short, so a cut inside any
    // field is covered.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(game.Commands().Decode(std::span(bytes).first(length)).Value) << length;
    auto longer = bytes;
    // One byte too many is refused too, even though the command before it is complete.
    longer.push_back(std::byte { 0 });
    EXPECT_FALSE(game.Commands().Decode(longer).Value);
    // The type is the first two bytes, low byte first, and only 3 is registered. The rest of the
    // command stays intact, so the type alone causes the error.
    for (int type : { 0, 1, 2, 4, 0xffff }) {
        auto other = bytes;
        other[0] = std::byte(uint8_t(type));
        other[1] = std::byte(uint8_t(type >> 8));
        const auto result = game.Commands().Decode(other);
        EXPECT_FALSE(result.Value) << type;
        EXPECT_NE(result.Error.find("unknown command type"), std::string::npos);
    }
}

TEST(CommandRegistry, ReadCountsAreClampedBeforeAnythingIsAllocated)
{
    Game game;
    SpawnCommand command;
    command.Count = -5;
    auto decoded = game.Commands().Decode(game.Commands().Encode(command));
    ASSERT_TRUE(decoded.Value);
    // The count is bounded and the command still accepted, in contrast to the cut or extended
    // bytes above, which give no command at all.
    EXPECT_EQ(decoded.Value->As<SpawnCommand>()->Count, 0);
    command.Count = 1'000'000;
    decoded = game.Commands().Decode(game.Commands().Encode(command));
    ASSERT_TRUE(decoded.Value);
    EXPECT_EQ(decoded.Value->As<SpawnCommand>()->Count, 64);
}

/// The plugin's tick message, byte for byte as a client of another build reads it, and the size the plugin's history
/// counts for each of its entries: both follow one layout, little-endian, lengths before their bytes.
TEST(OnlineProtocol, ATicksMessageKeepsItsBytesAndItsEntriesTheirCountedSize)
{
    namespace Online = Lockstep::Online;
    Online::Message ticks;
    ticks.Type = Online::MessageType::Ticks;
    // Four different bytes make the order visible: the low one, 0x04, has to come first.
    ticks.Tick = 0x01020304;
    Online::Entry command { .Tick = 7,
        .Player = 1,
        .Kind = Online::EntryKind::Command,
        .Sequence = 0x0A0B0C0D,
        .Actor = -2,
        .LocalSlot = 0,
        .Bytes = { std::byte { 0xEE }, std::byte { 0xFF } } };
    // The fields not set here stay at their defaults and appear as zeros in the expected bytes.
    Online::Entry joined { .Tick = 8, .Player = 0, .Kind = Online::EntryKind::AddPlayer, .LocalSlot = 1 };
    ticks.Entries = { command, joined };

    // The header takes 1 + 4 + 4 = 9 bytes. An entry has a tick (4), player (1), kind (1),
    // sequence (4), actor (4), slot (1) and length (4), which makes 19 before its own bytes. The
    // actor -2 is written as FE FF FF FF.
    const std::vector<uint8_t> expected {
        17, 0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0, // type, tick, entry count
        7, 0, 0, 0, 1, 0, 0x0D, 0x0C, 0x0B, 0x0A, 0xFE, 0xFF, 0xFF, 0xFF, 0, 2, 0, 0, 0, 0xEE, 0xFF, // the command
        8, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, // the player joining, with no bytes
    };
    const auto bytes = Online::Encode(ticks);
    std::vector<uint8_t> actual;
    for (const std::byte b : bytes)
        actual.push_back(uint8_t(b));
    EXPECT_EQ(actual, expected);
    // The command counts 19 + 2 = 21 bytes and the joining player 19. Their sum of 40 is the whole
    // message of 49 without its 9-byte header.
    EXPECT_EQ(Online::EncodedSize(command) + Online::EncodedSize(joined), bytes.size() - 9);

    const auto decoded = Online::Decode(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Entries.size(), 2u);
    EXPECT_EQ(decoded->Entries[0].Sequence, command.Sequence);
    EXPECT_EQ(decoded->Entries[0].Actor, -2);
    EXPECT_EQ(decoded->Entries[0].Bytes, command.Bytes);
    EXPECT_EQ(decoded->Entries[1].Kind, Online::EntryKind::AddPlayer);
    EXPECT_EQ(decoded->Entries[1].LocalSlot, 1);
}

} // namespace
