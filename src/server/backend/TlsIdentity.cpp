#include "server/backend/TlsIdentity.h"

#include "engine/device/AtomicFile.h"
#include "engine/device/SecureRandom.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace Backend {

namespace {

constexpr const char* CertificateName = "backend-certificate.pem";
constexpr const char* KeyName = "backend-key.pem";
constexpr const char* PasswordName = "sealing-password";
constexpr std::size_t PasswordLength = 16; // the seal's password is a 16-character text
constexpr long CertificateDays = 3650;

template <typename T, void (*Free)(T*)> using OpenSslPtr = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(fmt::format("Making the backend certificate failed at {}", what));
}

std::string MakePassword()
{
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::string password;
    while (password.size() < PasswordLength) {
        // Rejection sampling keeps every character equally likely.
        for (const auto byte : Engine::SecureRandom::Next(32)) {
            if (byte < 256 - 256 % alphabet.size() && password.size() < PasswordLength)
                password += alphabet[byte % alphabet.size()];
        }
    }
    return password;
}

std::string SubjectAltNames(const std::vector<std::string>& hosts)
{
    std::string names;
    for (const auto& host : hosts) {
        in6_addr address6;
        in_addr address4;
        const bool isIp
            = inet_pton(AF_INET, host.c_str(), &address4) == 1 || inet_pton(AF_INET6, host.c_str(), &address6) == 1;
        names += fmt::format("{}{}:{}", names.empty() ? "" : ",", isIp ? "IP" : "DNS", host);
    }
    return names;
}

std::string ToPem(auto write)
{
    OpenSslPtr<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()), "PEM writing");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, size_t(size));
}

void MakeCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile,
    const std::vector<std::string>& hosts)
{
    OpenSslPtr<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    OpenSslPtr<X509, X509_free> certificate(X509_new());
    Check(certificate != nullptr, "certificate");
    X509_set_version(certificate.get(), 2);
    const auto serial = Engine::SecureRandom::Next(16);
    OpenSslPtr<BIGNUM, BN_free> serialNumber(BN_bin2bn(serial.data(), int(serial.size()), nullptr));
    BN_set_bit(serialNumber.get(), 0);
    BN_clear_bit(serialNumber.get(), 127); // positive, never zero
    BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(certificate.get()));
    // Valid as far back as ahead: a device whose clock is set back after the first start, by an hour or a year,
    // must still reach its own backend, and the certificate is trusted by its pin, not by its dates.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -CertificateDays * 24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), CertificateDays * 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    auto* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Morvane local backend"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    const auto addExtension = [&](int nid, const std::string& value) {
        OpenSslPtr<X509_EXTENSION, X509_EXTENSION_free> extension(
            X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
        Check(extension && X509_add_ext(certificate.get(), extension.get(), -1), "extension");
    };
    addExtension(NID_basic_constraints, "critical,CA:TRUE");
    addExtension(NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(NID_ext_key_usage, "serverAuth");
    addExtension(NID_subject_alt_name, SubjectAltNames(hosts));
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing");

    Engine::AtomicFile::Write(keyFile, ToPem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    }));
    Engine::AtomicFile::Write(
        certificateFile, ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()) == 1; }));
}

/// The stored certificate holds at this moment of the device's clock. One made at a first start before its dates
/// reached back, or one past its end, does not once the clock stands outside them.
bool HoldsNow(const std::filesystem::path& certificateFile)
{
    const auto pem = Engine::AtomicFile::ReadText(certificateFile);
    if (!pem)
        return true; // unreadable: reading it fails as it always did
    OpenSslPtr<BIO, BIO_free_all> bio(BIO_new_mem_buf(pem->data(), int(pem->size())));
    OpenSslPtr<X509, X509_free> certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!certificate)
        return true;
    return X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0
        && X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
}

} // namespace

std::string ReadFile(const std::filesystem::path& file)
{
    auto text = Engine::AtomicFile::ReadText(file);
    if (!text)
        throw std::runtime_error("Cannot read " + file.string());
    return std::move(*text);
}

TlsIdentity TlsIdentity::LoadOrCreate(const std::filesystem::path& dataDir, const std::vector<std::string>& hosts)
{
    TlsIdentity identity;
    identity.certificateFile = dataDir / CertificateName;
    identity.keyFile = dataDir / KeyName;
    // The game trusts the certificate by its pin, which it reads from the connection file this start writes, so a
    // new one costs nothing; one that no longer holds would keep the game from its own backend.
    if (!std::filesystem::exists(identity.certificateFile) || !std::filesystem::exists(identity.keyFile)
        || !HoldsNow(identity.certificateFile))
        MakeCertificate(identity.certificateFile, identity.keyFile, hosts);
    identity.certificatePem = ReadFile(identity.certificateFile);

    const auto passwordFile = dataDir / PasswordName;
    if (!std::filesystem::exists(passwordFile))
        Engine::AtomicFile::Write(passwordFile, MakePassword());
    identity.password = ReadFile(passwordFile);
    while (!identity.password.empty() && (identity.password.back() == '\n' || identity.password.back() == '\r'))
        identity.password.pop_back();
    if (identity.password.empty())
        throw std::runtime_error("The sealing password file is empty: " + passwordFile.string());
    return identity;
}

} // namespace Backend
