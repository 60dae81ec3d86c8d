/*
 * Compares digests, keyed tags and derived keys with known answers written as lower-case hex.
 * Inputs become bytes before hashing and results become hex before comparing, so a failure prints
 * readable text. The cases are chosen around block sizes, where an implementation changes its
 * path.
 */
#include "engine/device/Hash.h"

#include "Hex.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::FromHex;

TEST(HashTest, DigestsMatchPublishedVectors)
{
    struct Case {
        std::string_view input;
        std::string_view md5;
        std::string_view sha256;
    };
    // The last input has 56 bytes. With the padding byte and the 8-byte length that is 65, one
    // more than a 64-byte block, so a second block is needed.
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72",
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(Hash::Md5(AsBytes(c.input))), c.md5) << c.input;
        EXPECT_EQ(ToHex(Hash::Sha256(AsBytes(c.input))), c.sha256) << c.input;
    }
}

TEST(HashTest, HmacSha256MatchesRfc4231)
{
    struct Case {
        Bytes key;
        std::string_view data;
        std::string_view tag;
    };
    // The block has 64 bytes, so the 131-byte key takes the hashed path and the 20-byte key the
    // padded one. An empty key is allowed and still gives a full tag.
    const Case cases[] = {
        { Bytes(20, 0x0b), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7" },
        { ToBytes("Jefe"), "what do ya want for nothing?",
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843" },
        // A key longer than the block is hashed first.
        { Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54" },
        { Bytes(), "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToHex(Hash::HmacSha256(c.key, AsBytes(c.data))), c.tag) << c.data;
}

TEST(HashTest, Pbkdf2HmacSha1MatchesRfc6070)
{
    using namespace std::string_view_literals;
    struct Case {
        std::string_view password;
        std::string_view salt;
        int iterations;
        std::string_view key;
    };
    // The sv suffix in the last case keeps the NUL inside the password and the salt; as plain
    // literals both would end at it.
    const Case cases[] = {
        { "password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6" },
        { "password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066" },
        { "password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633" },
        // Longer than one SHA-1 block of output: the second block is a new chain, as key and IV split 32 + 16.
        { "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
            "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038" },
        { "pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3" },
    };
    for (const auto& c : cases) {
        // Two hex digits stand for one byte, so the expected text sets the length asked for: 50
        // digits ask for 25 bytes, a full 20-byte SHA-1 block and 5 bytes of the next.
        const auto key = Hash::Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.key.size() / 2);
        EXPECT_EQ(ToHex(key), c.key) << c.password << " x" << c.iterations;
    }
    // A count of zero is an error, not a key made without any rounds.
    EXPECT_THROW(Hash::Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16), std::invalid_argument);
}

} // namespace
} // namespace Engine
