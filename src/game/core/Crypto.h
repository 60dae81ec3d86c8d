#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// The secrets of the encrypted preferences. Each installation makes its own at random on first start and keeps
/// them in its data folder, readable by the user alone; changing them orphans what was stored with the old ones.
/// Unsafe: secrets; never log or show them.
struct CryptoSettings {
    /// 32 characters: the password of the entry names.
    std::string namePassword;
    /// 32 characters: the password of the values' key and IV.
    std::string cipherPassword;
    /// 8 bytes written as 16 hexadecimal digits: the salt of both derivations.
    std::string salt;
    FIELDS(CryptoSettings, namePassword, cipherPassword, salt)
};

/// Keeps single values in the device's preference store (`Engine::DataFolder::Current`) in sealed form: each entry
/// is named by a hash of the caller's key and holds the AES-256 text of the value with an MD5 digest of it, checked
/// when read back, so an edited or foreign value reads as none. It hides values from casual reading; it is no
/// protection against someone who has the build. Setters do not save the store: call `Save`. Main thread only.
class Crypto final {
public:
    /// Must come before any other call. Throws `std::invalid_argument` for settings of the wrong form.
    static void Configure(const CryptoSettings& settings);
    /// Reads the settings from a JSON file of `CryptoSettings` and configures with them.
    static void ConfigureFromFile(const std::filesystem::path& file);
    /// Configures with the settings kept in `file`, first making them at random when the file is missing. A file
    /// that does not read as settings is set aside beside itself (".unreadable") and replaced, so start-up goes on.
    static void ConfigureFromSettingsFile(const std::filesystem::path& file);
    /// Three fresh random values of the right form.
    static CryptoSettings MakeSettings();
    static bool IsConfigured() noexcept;

    static void SetString(std::string_view key, std::string_view value);
    /// The stored text, or `defaultValue` when there is none, it is empty, or it does not verify.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    /// The stored number, or `defaultValue` when there is none or its text is no number.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Whether the stored int (or `defaultValue`) is 1.
    static bool GetBoolByInt(std::string_view key, int defaultValue = 0);
    static void DeleteKey(std::string_view key);
    /// Deletes every entry of the preference store, also those not written here.
    static void DeleteAll();
    /// Saves the preference store to disk.
    static void Save();

    /// The MD5 digest of the UTF-8 text as 32 lowercase hexadecimal characters.
    static std::string MakeHash(std::string_view text);
    /// The preference entry that holds a key's value.
    static std::string EntryName(std::string_view key);
};

} // namespace Morvane::Template
