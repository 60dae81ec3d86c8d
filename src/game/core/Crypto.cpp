/*
 * Seals preference values under secrets derived from the settings. Configure turns the two
 * passwords and the salt into one process-wide Derived, which must exist before an entry is named,
 * sealed or opened, or Require throws. A write appends the value's digest, encrypts both, encodes
 * them as Base64 and stores them under a hashed name; a read goes back along that path and yields
 * the value only if the digest agrees. Numbers travel as text, so the typed setters and getters
 * share this one path.
 */
#include "game/core/Crypto.h"

#include "engine/base/Log.h"
#include "engine/base/NumberParse.h"
#include "engine/device/Aes.h"
#include "engine/device/Base64.h"
#include "engine/device/DataFolder.h"
#include "engine/device/FileText.h"
#include "engine/device/Hash.h"
#include "engine/device/SecureRandom.h"
#include "engine/reflect/Json.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <fmt/format.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Morvane::Template {
namespace {

constexpr int Iterations = 1000;
constexpr std::size_t HashLength = 32;

/// What the settings derive to, once per configuration.
struct Derived {
    std::string saltForKey;
    Engine::Bytes key;
    Engine::Bytes iv;
};

// Empty until Configure succeeds, and built at first use whatever the order of static
// initialisation.
std::optional<Derived>& State()
{
    static std::optional<Derived> state;
    return state;
}

const Derived& Require()
{
    if (!State())
        throw std::logic_error("the encrypted preferences were used before their settings were configured");
    return *State();
}

std::optional<Engine::Bytes> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    Engine::Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // from_chars stops at the first character that is no hex digit and still reports success,
        // so the end is checked too: "4g" gives 4 with one character read and is refused.
        const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2)
            return std::nullopt;
    }
    return bytes;
}

Engine::Preferences& Store()
{
    return Engine::DataFolder::Current().Preferences();
}

void SetSecurityValue(std::string_view key, std::string_view value)
{
    const auto& derived = Require();
    // The digest has 32 characters and goes last, so the reader can split the text without a
    // separator: "abc" is sealed as 35 characters.
    const auto plain = std::string(value) + Crypto::MakeHash(value);
    const auto cipher
        = Engine::Aes::EncryptCbc(derived.key, derived.iv, Engine::AsBytes(plain), Engine::AesPadding::Pkcs7);
    Store().SetString(Crypto::EntryName(key), Engine::Base64::Encode(cipher));
}

std::string GetSecurityValue(std::string_view key)
{
    const auto& derived = Require();
    const auto stored = Store().GetString(Crypto::EntryName(key));
    if (stored.empty())
        return {};
    // A value that is not ours at all reads as none, like one whose digest does not match: a damaged preference
    // file must not stop the game from starting.
    const auto cipher = Engine::Base64::Decode(stored);
    const auto plain
        = cipher ? Engine::Aes::DecryptCbc(derived.key, derived.iv, *cipher, Engine::AesPadding::Pkcs7) : std::nullopt;
    if (!plain) {
        Engine::Log::Warning("Crypto", "an encrypted preference could not be opened and reads as empty");
        return {};
    }
    const auto text = Engine::ToText(*plain);
    // SetSecurityValue never seals fewer characters than the digest has, and the subtraction below
    // would wrap around on a shorter text.
    if (text.size() < HashLength)
        return {};
    const auto value = text.substr(0, text.size() - HashLength);
    return Crypto::MakeHash(value) == text.substr(text.size() - HashLength) ? value : std::string();
}

} // namespace

void Crypto::Configure(const CryptoSettings& settings)
{
    const auto salt = FromHex(settings.salt);
    // Everything is checked before State is touched, so refused settings leave an earlier
    // configuration in force.
    if (settings.namePassword.size() != 32 || settings.cipherPassword.size() != 32 || !salt || salt->size() != 8)
        throw std::invalid_argument(
            "the encrypted preferences need two passwords of 32 characters and a salt of 8 bytes in hexadecimal");
    const auto names = Engine::Hash::Pbkdf2HmacSha1(Engine::AsBytes(settings.namePassword), *salt, Iterations, 16);
    // One derivation yields 48 bytes: the first 32 are the AES-256 key, the last 16 the IV, one
    // AES block long.
    const auto cipher = Engine::Hash::Pbkdf2HmacSha1(Engine::AsBytes(settings.cipherPassword), *salt, Iterations, 48);
    State() = Derived {
        Engine::Base64::Encode(names),
        Engine::Bytes(cipher.begin(), cipher.begin() + 32),
        Engine::Bytes(cipher.begin() + 32, cipher.end()),
    };
}

void Crypto::ConfigureFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the encrypted-preference settings " + file.string());
    Configure(Engine::Json::Read<CryptoSettings>(*text));
}

namespace {

// Written through a file that only the user may read, then moved into place, so the secrets are never readable by
// others, not even halfway.
void WritePrivately(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    // The temporary file lies beside the target, so the rename at the end stays in one directory.
    // The mode given here counts only when the file is created, so fchmod sets it for one left
    // over.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + temporary.string());
    ::fchmod(descriptor, 0600);
    size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what was written; an
        // interrupted call is simply tried again.
        const auto result = ::write(descriptor, text.data() + written, text.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            // Kept first, since close may overwrite errno.
            const int error = errno;
            ::close(descriptor);
            throw std::system_error(error, std::generic_category(), "cannot write " + temporary.string());
        }
        written += static_cast<size_t>(result);
    }
    ::fsync(descriptor);
    ::close(descriptor);
    std::filesystem::rename(temporary, file);
}

} // namespace

CryptoSettings Crypto::MakeSettings()
{
    // Each byte becomes two hex digits: 16 bytes give the 32 characters Configure asks of a
    // password, 8 bytes the 16 digits of the salt.
    return { Engine::ToHex(Engine::SecureRandom::Next(16)), Engine::ToHex(Engine::SecureRandom::Next(16)),
        Engine::ToHex(Engine::SecureRandom::Next(8)) };
}

void Crypto::ConfigureFromSettingsFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        try {
            ConfigureFromFile(file);
            return;
        } catch (const std::exception&) {
            // Keep the unreadable file for whoever wants to recover it; what it sealed cannot be opened anyway.
            Engine::Log::Warning("Crypto", "the encrypted-preference settings could not be read and are made anew");
            std::filesystem::rename(file, std::filesystem::path(file.string() + ".unreadable"), error);
        }
    }
    const CryptoSettings settings = MakeSettings();
    // Written before use: if this throws, no value has yet been sealed under secrets that were
    // never kept.
    WritePrivately(file, Engine::Json::Write(settings));
    Configure(settings);
}

bool Crypto::IsConfigured() noexcept
{
    return State().has_value();
}

void Crypto::SetString(std::string_view key, std::string_view value)
{
    SetSecurityValue(key, value);
}

std::string Crypto::GetString(std::string_view key, std::string_view defaultValue)
{
    auto value = GetSecurityValue(key);
    return value.empty() ? std::string(defaultValue) : value;
}

void Crypto::SetInt(std::string_view key, int value)
{
    SetSecurityValue(key, std::to_string(value));
}

void Crypto::SetLong(std::string_view key, std::int64_t value)
{
    SetSecurityValue(key, std::to_string(value));
}

void Crypto::SetFloat(std::string_view key, float value)
{
    // fmt writes the shortest text that reads back as the same float, such as 0.1 for 0.1f.
    SetSecurityValue(key, fmt::format("{}", value));
}

int Crypto::GetInt(std::string_view key, int defaultValue)
{
    return Engine::ParseNumber<int>(GetSecurityValue(key)).value_or(defaultValue);
}

std::int64_t Crypto::GetLong(std::string_view key, std::int64_t defaultValue)
{
    return Engine::ParseNumber<std::int64_t>(GetSecurityValue(key)).value_or(defaultValue);
}

float Crypto::GetFloat(std::string_view key, float defaultValue)
{
    return Engine::ParseNumber<float>(GetSecurityValue(key)).value_or(defaultValue);
}

bool Crypto::GetBoolByInt(std::string_view key, int defaultValue)
{
    // Only 1 counts as true: a stored 2 reads as false, and so does a default of 2.
    return GetInt(key, defaultValue) == 1;
}

void Crypto::DeleteKey(std::string_view key)
{
    Store().DeleteKey(EntryName(key));
}

void Crypto::DeleteAll()
{
    // Unlike DeleteKey, this needs no settings, since no entry name is worked out.
    Store().DeleteAll();
}

void Crypto::Save()
{
    Store().Save();
}

std::string Crypto::MakeHash(std::string_view text)
{
    return Engine::ToHex(Engine::Hash::Md5(Engine::AsBytes(text)));
}

std::string Crypto::EntryName(std::string_view key)
{
    // Goes through Require, so naming an entry throws before Configure; MakeHash alone does not.
    return MakeHash(std::string(key) + Require().saltForKey);
}

} // namespace Morvane::Template
