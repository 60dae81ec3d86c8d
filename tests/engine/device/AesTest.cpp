/*
 * Checks AES in CBC mode with a 32-byte key, first against known vectors and then through encrypt
 * and decrypt round trips in the three padding modes. Every case shares the key and IV constants
 * below, so results differ only by plain text and padding. Decryption returns an optional: cipher
 * text that cannot be valid gives an empty one, while a wrong argument from the caller throws.
 */
#include "engine/device/Aes.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::FromHex;

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
const auto NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const auto NistPlain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const auto NistCipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(AesTest, CbcMatchesNistVectorInEveryPadding)
{
    EXPECT_EQ(Aes::EncryptCbc(NistKey, NistIv, NistPlain, AesPadding::None), NistCipher);
    EXPECT_EQ(Aes::DecryptCbc(NistKey, NistIv, NistCipher, AesPadding::None), NistPlain);
    // Whole blocks get no zero padding, but always a block of PKCS #7 padding.
    EXPECT_EQ(Aes::EncryptCbc(NistKey, NistIv, NistPlain, AesPadding::Zero), NistCipher);
    // The 64 plain bytes already fill four blocks, so the padding adds a fifth and the result is
    // 80 bytes.
    const auto pkcs7 = Aes::EncryptCbc(NistKey, NistIv, NistPlain, AesPadding::Pkcs7);
    ASSERT_EQ(pkcs7.size(), NistCipher.size() + Aes::BlockSize);
    // In CBC a block depends only on the blocks before it, so the added padding block leaves the
    // first 64 bytes as they were.
    EXPECT_TRUE(std::equal(NistCipher.begin(), NistCipher.end(), pkcs7.begin()));
    EXPECT_EQ(Aes::DecryptCbc(NistKey, NistIv, pkcs7, AesPadding::Pkcs7), NistPlain);
}

TEST(AesTest, PaddingRoundTripsEveryLengthAroundABlock)
{
    for (std::size_t length = 0; length <= 33; ++length) {
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i)
            plain[i] = static_cast<std::uint8_t>(i + 1); // no zero bytes, so zero padding is lossless
        const auto pkcs7 = Aes::EncryptCbc(NistKey, NistIv, plain, AesPadding::Pkcs7);
        // Lengths 0 to 15 give 16 bytes, 16 gives 32 and 33 gives 48: there is always at least one
        // byte of padding.
        EXPECT_EQ(pkcs7.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(Aes::DecryptCbc(NistKey, NistIv, pkcs7, AesPadding::Pkcs7), plain) << length;
        const auto zero = Aes::EncryptCbc(NistKey, NistIv, plain, AesPadding::Zero);
        // Rounds up only: 0 stays 0, 16 stays 16 and 17 becomes 32. Length 0 therefore also checks
        // that empty cipher text is accepted with zero padding.
        EXPECT_EQ(zero.size(), (length + 15) / 16 * 16);
        EXPECT_EQ(Aes::DecryptCbc(NistKey, NistIv, zero, AesPadding::Zero), plain) << length;
    }
}

TEST(AesTest, ZeroPaddingDropsTrailingZerosOfThePlainText)
{
    const Bytes plain { 'a', 'b', 0, 0 };
    const auto cipher = Aes::EncryptCbc(NistKey, NistIv, plain, AesPadding::Zero);
    EXPECT_EQ(Aes::DecryptCbc(NistKey, NistIv, cipher, AesPadding::Zero), (Bytes { 'a', 'b' }));
    // Decrypting without padding shows the whole block that was encrypted, zeros included.
    const auto whole = Aes::DecryptCbc(NistKey, NistIv, cipher, AesPadding::None);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), Aes::BlockSize);
}

TEST(AesTest, BadInputIsRefused)
{
    // Blocks whose last bytes are no PKCS #7 padding: 0, 17, and a count whose bytes differ.
    for (const auto* tail : { "00", "11", "0203" }) {
        // The filler 0x02 makes the third case end in 02 02 03: the count says three bytes, but
        // only the last one is 03.
        auto block = Bytes(16, 0x02);
        const auto end = FromHex(tail);
        std::copy(end.begin(), end.end(), block.end() - static_cast<std::ptrdiff_t>(end.size()));
        // Encrypted without padding, so that the decryption finds exactly these bytes at the end.
        const auto cipher = Aes::EncryptCbc(NistKey, NistIv, block, AesPadding::None);
        EXPECT_FALSE(Aes::DecryptCbc(NistKey, NistIv, cipher, AesPadding::Pkcs7)) << tail;
    }
    EXPECT_FALSE(Aes::DecryptCbc(NistKey, NistIv, Bytes(15), AesPadding::None));
    // PKCS #7 output is never shorter than one block, so empty input cannot be genuine.
    EXPECT_FALSE(Aes::DecryptCbc(NistKey, NistIv, Bytes(), AesPadding::Pkcs7));
    EXPECT_THROW(Aes::EncryptCbc(NistKey, NistIv, Bytes(5), AesPadding::None), std::invalid_argument);
    // A 16-byte key is valid for AES-128, but only 32 bytes are taken here.
    EXPECT_THROW(Aes::EncryptCbc(Bytes(16), NistIv, Bytes(16), AesPadding::None), std::invalid_argument);
    EXPECT_THROW(Aes::DecryptCbc(NistKey, Bytes(8), Bytes(16), AesPadding::None), std::invalid_argument);
}

} // namespace
} // namespace Engine
