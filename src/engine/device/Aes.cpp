/*
 * Encrypts and decrypts byte buffers with AES-256-CBC through OpenSSL's EVP interface. Both public
 * methods check the key and IV sizes first and share Run for the cipher pass, which works on whole
 * blocks. Padding stays outside it: encryption pads a copy of the input beforehand, and decryption
 * strips the result afterwards. Wrong sizes throw, while cipher text that cannot be decrypted
 * gives an empty optional.
 */
#include "engine/device/Aes.h"

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace Engine {
namespace {

// Frees the context on each way out of Run, the early returns included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void CheckSizes(ByteView key, ByteView iv)
{
    if (key.size() != Aes::KeySize)
        throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (iv.size() != Aes::BlockSize)
        throw std::invalid_argument("AES-CBC needs a 16-byte IV");
}

// Runs the block cipher over whole blocks, with OpenSSL's own padding switched off: padding is done here, so that
// all three modes share one path.
std::optional<Bytes> Run(ByteView key, ByteView iv, ByteView input, bool encrypt)
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw std::bad_alloc();
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // With padding off, the final call fails if a partial block is left over, so callers must pass
    // whole blocks.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // Leaves one block of room beyond the input, the most an update may write; the resize below
    // trims it to the bytes really produced.
    Bytes output(input.size() + Aes::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

} // namespace

Bytes Aes::EncryptCbc(ByteView key, ByteView iv, ByteView plain, AesPadding padding)
{
    CheckSizes(key, iv);
    Bytes padded(plain.begin(), plain.end());
    const auto partial = plain.size() % BlockSize;
    switch (padding) {
    case AesPadding::None:
        if (partial != 0)
            throw std::invalid_argument("AES-CBC without padding needs whole blocks");
        break;
    case AesPadding::Zero:
        // A 20-byte text has 4 bytes in its last block and grows by 12 to 32; whole blocks stay as
        // they are.
        if (partial != 0)
            padded.resize(plain.size() + BlockSize - partial, 0);
        break;
    case AesPadding::Pkcs7: {
        // Gives 1 to 16, never 0: 20 bytes gain twelve bytes of value 12, and 16 bytes gain a full
        // block of 16s. Decryption can therefore always read a count from the last byte.
        const auto count = BlockSize - partial;
        padded.resize(plain.size() + count, static_cast<std::uint8_t>(count));
        break;
    }
    }
    auto cipher = Run(key, iv, padded, true);
    if (!cipher)
        throw std::runtime_error("AES-CBC encryption failed");
    // Moves the buffer out of the optional; returning *cipher alone would copy it.
    return std::move(*cipher);
}

std::optional<Bytes> Aes::DecryptCbc(ByteView key, ByteView iv, ByteView cipher, AesPadding padding)
{
    CheckSizes(key, iv);
    if (cipher.size() % BlockSize != 0)
        return std::nullopt;
    auto plain = Run(key, iv, cipher, false);
    if (!plain)
        return std::nullopt;
    switch (padding) {
    case AesPadding::None:
        break;
    case AesPadding::Zero:
        while (!plain->empty() && plain->back() == 0)
            plain->pop_back();
        break;
    case AesPadding::Pkcs7: {
        // Empty cipher text passes the block check but has no last byte to read a count from.
        if (plain->empty())
            return std::nullopt;
        const auto count = plain->back();
        // The bound also protects the subtraction below: a plain text that is not empty holds at
        // least 16 bytes, so taking off up to 16 cannot wrap around.
        if (count == 0 || count > BlockSize)
            return std::nullopt;
        for (std::size_t i = plain->size() - count; i < plain->size(); ++i)
            if ((*plain)[i] != count)
                return std::nullopt;
        plain->resize(plain->size() - count);
        break;
    }
    }
    return plain;
}

} // namespace Engine
