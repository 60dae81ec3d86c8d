/*
 * Checks compression in the gzip, zlib and raw deflate formats, by reading fixed streams and by
 * round trips at several levels. Decompression returns an optional that is empty when a stream is
 * damaged, incomplete, of another format or larger than the caller's limit.
 */
#include "engine/device/Compression.h"

#include "Hex.h"
#include "engine/device/SecureRandom.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::FromHex;

TEST(CompressionTest, ReadsStreamsWrittenByOtherTools)
{
    struct Case {
        CompressionFormat format;
        std::string_view stream;
        std::string_view plain;
    };
    const Case cases[] = {
        { CompressionFormat::Gzip, "1f8b0800000000000203ab564ace4f4955b2323230a80500540396ea0c000000",
            R"({"code":200})" },
        { CompressionFormat::Zlib, "789ccb48cdc9c957c8402701680308b1", "hello hello hello hello" },
        { CompressionFormat::Deflate, "4b4c4a4e042300", "abcabcabc" },
    };
    for (const auto& c : cases) {
        const auto stream = FromHex(c.stream);
        EXPECT_EQ(Compression::Decompress(stream, c.format), ToBytes(c.plain)) << c.stream;
        // Must be false for the zlib and deflate streams as well as true for gzip.
        EXPECT_EQ(Compression::IsGzip(stream), c.format == CompressionFormat::Gzip);
    }
}

TEST(CompressionTest, RoundTripsEveryFormat)
{
    auto plain = SecureRandom::Next(100000);
    plain.resize(300000, 'x'); // random head, repetitive tail: several output buffers either way
    for (const auto format : { CompressionFormat::Gzip, CompressionFormat::Zlib, CompressionFormat::Deflate }) {
        // Level 0 stores the data without compressing it, and 9 compresses hardest.
        for (const int level : { 0, 6, 9 }) {
            const auto packed = Compression::Compress(plain, format, level);
            EXPECT_EQ(Compression::Decompress(packed, format), plain) << level;
        }
        // Empty input still makes a valid stream, which must read back as empty data and not as a
        // refusal.
        EXPECT_EQ(Compression::Decompress(Compression::Compress({}, format), format), Bytes());
    }
}

TEST(CompressionTest, DamagedTruncatedOrOversizedStreamsAreRefused)
{
    const auto plain = Bytes(5000, 'a');
    const auto gzip = Compression::Compress(plain, CompressionFormat::Gzip);

    auto truncated = gzip;
    // A gzip stream ends in eight bytes, the CRC and then the length, four each. Cutting three
    // leaves all the compressed data but an incomplete length.
    truncated.resize(gzip.size() - 3);
    auto badCrc = gzip;
    // The fifth byte from the end is the last one of the CRC, so the data and the length stay
    // right and only the checksum can tell.
    badCrc[gzip.size() - 5] ^= 0xFF;
    auto trailing = gzip;
    // One stray byte after the end is not the start of another gzip member, so the whole stream is
    // refused.
    trailing.push_back(0x42);
    for (const auto& stream : { truncated, badCrc, trailing, ToBytes("not compressed"), Bytes() })
        EXPECT_FALSE(Compression::Decompress(stream, CompressionFormat::Gzip));

    EXPECT_FALSE(Compression::Decompress(gzip, CompressionFormat::Zlib));
    // The limit is inclusive: 4999 refuses these 5000 bytes, and 5000 lets them through.
    EXPECT_FALSE(Compression::Decompress(gzip, CompressionFormat::Gzip, plain.size() - 1));
    EXPECT_EQ(Compression::Decompress(gzip, CompressionFormat::Gzip, plain.size()), plain);
}

TEST(CompressionTest, ConcatenatedGzipMembersReadAsOne)
{
    // The gzip format allows several members in a row, each with its own header and trailer, and a
    // reader must go on after the first.
    auto stream = Compression::Compress(AsBytes("first "), CompressionFormat::Gzip);
    const auto second = Compression::Compress(AsBytes("second"), CompressionFormat::Gzip);
    stream.insert(stream.end(), second.begin(), second.end());
    EXPECT_EQ(Compression::Decompress(stream, CompressionFormat::Gzip), ToBytes("first second"));
}

} // namespace
} // namespace Engine
