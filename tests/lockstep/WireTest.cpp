#include "TestGame.h"
#include "lockstep/BitStream.h"

#include <gtest/gtest.h>

namespace {

using namespace TestGame;

TEST(BitStream, EveryFieldKindRoundTrips)
{
    bool flag = true;
    uint8_t byte = 0xa5;
    int32_t int32 = -123456;
    int64_t int64 = int64_t(0x8000000100000002ULL);
    Fixed fixed = Fixed::FromRaw(-7);
    FixedVector2 vector { Fixed::FromInt(3), Fixed::FromRaw(-1) };
    EntityHandle handle { 12, 34 };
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
    EXPECT_EQ(writer.BitLength(), 1 + 8 + 32 + 64 + 64 + 128 + 64 + 1 + 17 + 17 + 8 * text->size());

    auto reader = BitStream::ForReading(writer.Bytes());
    bool flag2 = false;
    uint8_t byte2 = 0;
    int32_t int32b = 0;
    int64_t int64b = 0;
    Fixed fixed2;
    FixedVector2 vector2;
    EntityHandle handle2;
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

    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(game.Commands().Decode(std::span(bytes).first(length)).Value) << length;
    auto longer = bytes;
    longer.push_back(std::byte { 0 });
    EXPECT_FALSE(game.Commands().Decode(longer).Value);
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
    EXPECT_EQ(decoded.Value->As<SpawnCommand>()->Count, 0);
    command.Count = 1'000'000;
    decoded = game.Commands().Decode(game.Commands().Encode(command));
    ASSERT_TRUE(decoded.Value);
    EXPECT_EQ(decoded.Value->As<SpawnCommand>()->Count, 64);
}

} // namespace
