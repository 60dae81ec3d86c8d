/*
 * Checks that preferences are written encrypted under hashed names and that whatever cannot be
 * verified reads as the caller's default. The tests write through Crypto and inspect the raw
 * store, or plant raw entries and read them through Crypto, so the stored format is tested from
 * both sides. The settings are process-wide: SetUp installs fixed ones before each test, which the
 * constants below depend on, and the later tests replace them with settings kept in a file.
 */
#include "game/core/Crypto.h"

#include "engine/device/Aes.h"
#include "engine/device/Base64.h"
#include "engine/device/DataFolder.h"
#include "engine/device/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template {
namespace {

// Vectors computed apart from this code, with standard PBKDF2-HMAC-SHA1 and MD5.
constexpr std::string_view EntryOfToken = "faf0d10a99c87c8ef2da76c4d5d72547";
// These 64 digits are 32 bytes, an AES-256 key; the 32 digits below are the 16 bytes of one AES
// block. Both belong to the settings given in SetUp, so changing those means computing these and
// the entry name again.
constexpr std::string_view CipherKeyHex = "95d7f3ecb45cfc272b95f87cb703e83d41c522d38abbec8354b744c4e9212bd6";
constexpr std::string_view CipherIvHex = "75c3e34f7d7858b2cd6c836b3aa1ac70";

class CryptoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _data.emplace(_folder / "data");
        Crypto::Configure(
            { "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "0102030405060708" });
    }

    // Reads two digits per byte, so "0a10" becomes 10 and 16. The text must have an even length,
    // or its last digit would become a byte of its own.
    static Engine::Bytes Hex(std::string_view text)
    {
        Engine::Bytes bytes;
        for (size_t i = 0; i < text.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        return bytes;
    }

    Engine::Preferences& Store() { return _data->Preferences(); }

private:
    // Members are destroyed in reverse order, so the data folder closes before the directory
    // beneath it is deleted. Keep this order.
    Engine::Testing::TemporaryFolder _folder;
    std::optional<Engine::DataFolder> _data;
};

TEST_F(CryptoTest, AValueIsStoredUnderTheHashedNameAsCipherTextWithItsDigest)
{
    Crypto::SetString("LAST_LOGIN_TOKEN", "토큰");
    EXPECT_EQ(Crypto::EntryName("LAST_LOGIN_TOKEN"), EntryOfToken);
    const auto stored = Store().GetString(EntryOfToken);
    // Decrypting with the engine's own AES instead of GetString keeps an error made alike in
    // writing and reading from going unnoticed.
    const auto plain = Engine::Aes::DecryptCbc(
        Hex(CipherKeyHex), Hex(CipherIvHex), *Engine::Base64::Decode(stored), Engine::AesPadding::Pkcs7);
    ASSERT_TRUE(plain);
    // The plain text is the value followed directly by 32 hex digits of digest, with no separator.
    EXPECT_EQ(Engine::ToText(*plain), "토큰713aeeef90138c4748b30fb1209f68ef");
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_TOKEN", "none"), "토큰");
}

TEST_F(CryptoTest, MissingEmptyEditedOrForeignValuesReadAsTheDefault)
{
    EXPECT_EQ(Crypto::GetString("missing", "default"), "default");
    Crypto::SetString("empty", "");
    // A stored empty string cannot be told from a missing one: both give the default.
    EXPECT_EQ(Crypto::GetString("empty", "default"), "default");

    const auto key = Hex(CipherKeyHex), iv = Hex(CipherIvHex);
    // Encrypted with the right key and correctly padded, so decryption succeeds and only the
    // comparison of the digest can reject it.
    const auto forged = Engine::Base64::Encode(Engine::Aes::EncryptCbc(
        key, iv, Engine::AsBytes("value00000000000000000000000000000000"), Engine::AesPadding::Pkcs7));
    Store().SetString(Crypto::EntryName("edited"), forged);
    EXPECT_EQ(Crypto::GetString("edited", "default"), "default");
    Store().SetString(Crypto::EntryName("foreign"), "not base64 at all");
    EXPECT_EQ(Crypto::GetString("foreign", "default"), "default");
    // Sound Base64 of a block that opens to a last byte of 0, which no padding ends with.
    const auto unpadded = Engine::Base64::Encode(
        Engine::Aes::EncryptCbc(key, iv, Engine::Bytes(16, 0), Engine::AesPadding::None));
    Store().SetString(Crypto::EntryName("unpadded"), unpadded);
    EXPECT_EQ(Crypto::GetString("unpadded", "default"), "default");
    // The typed getters fall back in the same way, each to the default of its own type.
    EXPECT_EQ(Crypto::GetInt("unpadded", 7), 7);

    Crypto::SetString("kept", "v");
    Crypto::DeleteKey("kept");
    EXPECT_EQ(Crypto::GetString("kept", "gone"), "gone");
}

TEST_F(CryptoTest, NumbersReadBackOrFallBackToTheirDefault)
{
    Crypto::SetInt("one", 1);
    Crypto::SetInt("two", 2);
    // Lies outside the 32-bit range, so a detour through int would change it.
    Crypto::SetLong("long", -9'000'000'000);
    // 0.25 is exact in binary, which allows the comparison for equality below.
    Crypto::SetFloat("float", 0.25f);
    Crypto::SetString("text", "12abc");
    EXPECT_TRUE(Crypto::GetBoolByInt("one"));
    // Only 1 reads as true here; the usual rule that nonzero is true does not hold, as 2 reads as
    // false.
    EXPECT_FALSE(Crypto::GetBoolByInt("two"));
    EXPECT_TRUE(Crypto::GetBoolByInt("missing", 1));
    EXPECT_FALSE(Crypto::GetBoolByInt("missing", 0));
    EXPECT_EQ(Crypto::GetLong("long"), -9'000'000'000);
    EXPECT_EQ(Crypto::GetFloat("float"), 0.25f);
    // The whole text must be a number: "12abc" gives the default 7, not the leading 12.
    EXPECT_EQ(Crypto::GetInt("text", 7), 7);
}

TEST_F(CryptoTest, SettingsOfTheWrongFormAreRefused)
{
    // Each call breaks one value and leaves the other two in the accepted form, so the refusal can
    // only come from that one.
    EXPECT_THROW(
        Crypto::Configure({ "short", "fedcba9876543210fedcba9876543210", "0102030405060708" }), std::invalid_argument);
    EXPECT_THROW(Crypto::Configure({ "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "0102" }),
        std::invalid_argument);
}

TEST_F(CryptoTest, EachInstallationMakesItsOwnPrivateSettingsAndKeepsThem)
{
    Engine::Testing::TemporaryFolder folder;
    // The secrets folder does not exist yet, so the call has to create it along with the file.
    const auto file = folder / "secrets/EncryptedPreferences.json";
    Crypto::ConfigureFromSettingsFile(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto permissions = std::filesystem::status(file).permissions();
    // The mask picks out the group and other bits; none may be set, so only the owner can have
    // access.
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
        std::filesystem::perms::none);
    Crypto::SetString("LAST_LOGIN_TOKEN", "token");
    const auto entry = Crypto::EntryName("LAST_LOGIN_TOKEN");

    // The next start reads the same values back.
    Crypto::Configure({ "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", "0102030405060708" });
    // Other settings were installed just before, so the matching entry name and value must come
    // from the file and not from what was still in memory.
    Crypto::ConfigureFromSettingsFile(file);
    EXPECT_EQ(Crypto::EntryName("LAST_LOGIN_TOKEN"), entry);
    EXPECT_EQ(Crypto::GetString("LAST_LOGIN_TOKEN"), "token");

    // Another installation has other values.
    const CryptoSettings other = Crypto::MakeSettings();
    EXPECT_NO_THROW(Crypto::Configure(other));
    EXPECT_NE(Crypto::EntryName("LAST_LOGIN_TOKEN"), entry);
}

TEST_F(CryptoTest, AnUnreadableSettingsFileIsSetAsideAndReplaced)
{
    Engine::Testing::TemporaryFolder folder;
    const auto file = folder / "EncryptedPreferences.json";
    {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before it is read.
        std::ofstream(file) << "{ not json";
    }
    EXPECT_NO_THROW(Crypto::ConfigureFromSettingsFile(file));
    EXPECT_TRUE(Crypto::IsConfigured());
    // The old content is kept under a new name instead of being overwritten.
    EXPECT_TRUE(std::filesystem::exists(folder / "EncryptedPreferences.json.unreadable"));
    // Loading the file once more shows that the replacement written in its place is itself
    // readable.
    EXPECT_NO_THROW(Crypto::ConfigureFromFile(file));
}

} // namespace
} // namespace Morvane::Template
