/*
 * Seals text with a password and opens it again. Both directions derive the same key from the
 * password, and opening runs in a fixed order: decode, check the length, check the tag, decrypt,
 * then unpack gzip if the payload holds it. A text that fails before unpacking gives no value,
 * while a payload that cannot be unpacked comes back as it stands.
 */
#include "game/backend/CavrixCrypto.h"

#include "engine/device/Aes.h"
#include "engine/device/Base64.h"
#include "engine/device/Compression.h"
#include "engine/device/SecureRandom.h"

#include <algorithm>
#include <stdexcept>

Engine::Sha256Digest CavrixCrypto::Key(std::string_view password)
{
    return Engine::Hash::Sha256(Engine::AsBytes(password));
}

std::string CavrixCrypto::Encrypt(std::string_view plaintext, std::string_view password)
{
    const auto key = Key(password);
    const auto iv = Engine::SecureRandom::Next(IvSize);
    const auto cipher = Engine::Aes::EncryptCbc(key, iv, Engine::AsBytes(plaintext), Engine::AesPadding::Zero);
    const auto tag = Engine::Hash::HmacSha256(key, cipher);

    // TryDecrypt cuts the parts out by position, so order and sizes must match on both sides. Five
    // bytes of text pad to one 16-byte block, giving 16 + 16 + 32 = 64 bytes, or 88 Base64
    // characters.
    Engine::Bytes sealed;
    sealed.reserve(iv.size() + cipher.size() + tag.size());
    sealed.insert(sealed.end(), iv.begin(), iv.end());
    sealed.insert(sealed.end(), cipher.begin(), cipher.end());
    sealed.insert(sealed.end(), tag.begin(), tag.end());
    return Engine::Base64::Encode(sealed);
}

std::optional<std::string> CavrixCrypto::TryDecrypt(std::string_view base64, std::string_view password)
{
    // A '+' may have turned into a space on its way through a form or a query.
    std::string text(base64);
    std::replace(text.begin(), text.end(), ' ', '+');
    const auto sealed = Engine::Base64::Decode(text);
    // At least one byte of cipher text must remain, 49 bytes in all; this also keeps the size
    // subtractions below from wrapping around.
    if (!sealed || sealed->size() < IvSize + TagSize + 1)
        return std::nullopt;

    const Engine::ByteView all(*sealed);
    const auto iv = all.subspan(0, IvSize);
    const auto cipher = all.subspan(IvSize, all.size() - IvSize - TagSize);
    const auto tag = all.subspan(all.size() - TagSize);

    const auto key = Key(password);
    // A wrong password ends here too, since it gives another key and so another tag.
    if (!FixedTimeEquals(Engine::Hash::HmacSha256(key, cipher), tag))
        return std::nullopt;
    try {
        const auto plain = Engine::Aes::DecryptCbc(key, iv, cipher, Engine::AesPadding::Zero);
        if (!plain)
            return std::nullopt;
        return MaybeGunzip(*plain);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

bool CavrixCrypto::FixedTimeEquals(Engine::ByteView a, Engine::ByteView b)
{
    // Without equal lengths the loop could read past the end of the shorter view.
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of all positions, so one mismatch anywhere leaves it non-zero.
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
    return difference == 0;
}

std::string CavrixCrypto::MaybeGunzip(Engine::ByteView payload)
{
    auto text = Engine::ToText(payload);
    // A cheap screen before decoding: a JSON object already fails on its opening brace.
    if (text.empty() || text.size() % 4 != 0 || !IsBase64(text))
        return text;
    const auto packed = Engine::Base64::Decode(text);
    if (!packed || !Engine::Compression::IsGzip(*packed))
        return text;
    const auto unpacked = Engine::Compression::Decompress(*packed, Engine::CompressionFormat::Gzip);
    // A damaged gzip stream gives back the Base64 text itself.
    return unpacked ? Engine::ToText(*unpacked) : text;
}

bool CavrixCrypto::IsBase64(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '/'
            || c == '=';
    });
}
