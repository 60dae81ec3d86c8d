/*
 * Seals short texts with one fixed password and checks what comes back, either through TryDecrypt
 * or by taking the sealed bytes apart with the engine's own AES and HMAC. Two seals of one text
 * differ, so the tests compare opened texts, sizes and byte positions, not a fixed sealed string.
 * Later tests cover damaged input, the replacement of characters in a sealed string, and the
 * unpacking of gzip after decryption.
 */
#include "game/backend/CavrixCrypto.h"

#include "engine/device/Aes.h"
#include "engine/device/Base64.h"
#include "engine/device/Compression.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view Password = "0123456789abcdef";

TEST(CavrixCryptoTest, EverySealDiffersAndOpensToTheSameText)
{
    const auto first = CavrixCrypto::Encrypt(R"({"token":"abc"})", Password);
    const auto second = CavrixCrypto::Encrypt(R"({"token":"abc"})", Password);
    EXPECT_NE(first, second);
    EXPECT_EQ(CavrixCrypto::TryDecrypt(first, Password), R"({"token":"abc"})");
    EXPECT_EQ(CavrixCrypto::TryDecrypt(second, Password), R"({"token":"abc"})");
    EXPECT_FALSE(CavrixCrypto::TryDecrypt(first, "another password"));
}

TEST(CavrixCryptoTest, TheLayoutIsIvCipherTextAndATagOverTheCipherTextAlone)
{
    const auto sealed = *Engine::Base64::Decode(CavrixCrypto::Encrypt("exactly sixteen!", Password));
    // The text fills one AES block exactly: 16 bytes of IV, 16 of cipher text and 32 of tag make
    // 64. A padding that adds a whole block to full input, as PKCS#7 does, would give 80.
    ASSERT_EQ(sealed.size(), 16u + 16u + 32u);
    const auto key = CavrixCrypto::Key(Password);
    const Engine::ByteView all(sealed);
    const auto tag = Engine::Hash::HmacSha256(key, all.subspan(16, 16));
    EXPECT_TRUE(std::equal(tag.begin(), tag.end(), sealed.end() - 32));
    const auto plain = Engine::Aes::DecryptCbc(key, all.subspan(0, 16), all.subspan(16, 16), Engine::AesPadding::None);
    EXPECT_EQ(Engine::ToText(*plain), "exactly sixteen!");
}

TEST(CavrixCryptoTest, DamagedOrShortSealsDoNotOpen)
{
    auto sealed = *Engine::Base64::Decode(CavrixCrypto::Encrypt("some text to seal", Password));
    // One index for each part: 0 lies in the IV, 20 in the cipher text and the last byte in the
    // tag.
    for (const std::size_t index : { std::size_t(0), std::size_t(20), sealed.size() - 1 }) {
        auto damaged = sealed;
        // In CBC a bit flipped in the IV flips the same bit of the first plain block, so index 0
        // turns the leading "s" into "r" and damages nothing else.
        damaged[index] ^= 0x01;
        const bool ivOnly = index < 16; // the tag does not cover the IV: such a seal opens, to other text
        EXPECT_EQ(CavrixCrypto::TryDecrypt(Engine::Base64::Encode(damaged), Password).has_value(), ivOnly) << index;
    }
    // 48 bytes are just an IV and a tag, with no cipher text between them.
    const Engine::Bytes empty(48, 0x00);
    EXPECT_FALSE(CavrixCrypto::TryDecrypt(Engine::Base64::Encode(empty), Password));
    EXPECT_FALSE(CavrixCrypto::TryDecrypt("not base64 at all!", Password));
    EXPECT_FALSE(CavrixCrypto::TryDecrypt("", Password));
}

TEST(CavrixCryptoTest, SpacesStandForPlusSignsAndTrailingZerosAreLost)
{
    std::string sealed;
    // Sealing again changes the Base64 text, so the loop ends once a plus sign turns up; without
    // one the replacement below would test nothing.
    do
        sealed = CavrixCrypto::Encrypt("plus test", Password);
    while (sealed.find('+') == std::string::npos);
    std::replace(sealed.begin(), sealed.end(), '+', ' ');
    EXPECT_EQ(CavrixCrypto::TryDecrypt(sealed, Password), "plus test");

    // The explicit length of 15 keeps the two zeros after the 13 visible characters; zero padding
    // cannot be told from zeros that belong to the text.
    const std::string zeros("ends in zeros\0\0", 15);
    EXPECT_EQ(CavrixCrypto::TryDecrypt(CavrixCrypto::Encrypt(zeros, Password), Password), "ends in zeros");
}

TEST(CavrixCryptoTest, ABase64GzipPlainTextIsUnpackedAndALookalikeIsNot)
{
    const auto packed = Engine::Base64::Encode(
        Engine::Compression::Compress(Engine::AsBytes(R"({"code":200})"), Engine::CompressionFormat::Gzip));
    EXPECT_EQ(CavrixCrypto::TryDecrypt(CavrixCrypto::Encrypt(packed, Password), Password), R"({"code":200})");
    // "abcd" is valid Base64 but not gzip. "H4sI" is how a gzip header looks in Base64, yet the
    // rest does not unpack; both come back unchanged.
    EXPECT_EQ(CavrixCrypto::MaybeGunzip(Engine::AsBytes("abcd")), "abcd");
    EXPECT_EQ(CavrixCrypto::MaybeGunzip(Engine::AsBytes("H4sIbroken==")), "H4sIbroken==");
}

TEST(CavrixCryptoTest, HelpersBehaveAtTheirEdges)
{
    EXPECT_TRUE(CavrixCrypto::IsBase64(""));
    EXPECT_TRUE(CavrixCrypto::IsBase64("aZ09+/="));
    EXPECT_FALSE(CavrixCrypto::IsBase64("a b"));
    const std::uint8_t a[] = { 1, 2, 3 }, b[] = { 1, 2, 4 }, c[] = { 1, 2 };
    EXPECT_TRUE(CavrixCrypto::FixedTimeEquals(a, a));
    EXPECT_FALSE(CavrixCrypto::FixedTimeEquals(a, b));
    // The shorter array is a prefix of the longer one, so only the length tells them apart.
    EXPECT_FALSE(CavrixCrypto::FixedTimeEquals(a, c));
}

} // namespace
