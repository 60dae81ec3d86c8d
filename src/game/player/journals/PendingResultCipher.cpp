/*
 * Seals and opens pending-result text with a password made of a process-wide prefix and the device
 * id, leaving the encryption to CavrixCrypto. The prefix must be set before the first cipher is
 * constructed.
 */
#include "game/player/journals/PendingResultCipher.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"
#include "game/backend/CavrixCrypto.h"

#include <stdexcept>

namespace Morvane::Template {

namespace {
std::string& Prefix()
{
    // Created on first use, so it does not depend on the initialization order of other files.
    static std::string prefix;
    return prefix;
}
} // namespace

void PendingResultCipher::SetPasswordPrefix(std::string prefix)
{
    Prefix() = std::move(prefix);
}

void PendingResultCipher::ConfigureFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the pending-result settings " + file.string());
    auto settings = Engine::Json::Read<PendingResultCipherSettings>(*text);
    // Checked before the prefix is stored, so a rejected file leaves the earlier one in place.
    if (settings.passwordPrefix.empty())
        throw std::invalid_argument("the pending-result settings need a password prefix");
    SetPasswordPrefix(std::move(settings.passwordPrefix));
}

const std::string& PendingResultCipher::PasswordPrefix()
{
    return Prefix();
}

PendingResultCipher::PendingResultCipher(std::string_view deviceId)
{
    if (Prefix().empty())
        throw std::logic_error("PendingResultCipher: no password prefix is set (player data settings)");
    // Fixed at construction: a later prefix change does not reach existing ciphers.
    _password = Prefix() + std::string(deviceId);
}

std::string PendingResultCipher::Seal(std::string_view json) const
{
    return CavrixCrypto::Encrypt(json, _password);
}

std::optional<std::string> PendingResultCipher::TryOpen(std::string_view sealedText) const
{
    return CavrixCrypto::TryDecrypt(sealedText, _password);
}

} // namespace Morvane::Template
