/*
 * Makes a throwaway EC key and a certificate signed with it, valid from an hour ago until a day
 * from now, held as OpenSSL objects for a server and given out as PEM text for a client to trust.
 * Fields and extensions are all set before the signature, which covers them.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <string>

namespace Engine::Testing {

/// A self-signed certificate for 127.0.0.1 and localhost with its key, as the local server makes its own.
class TestCertificate final {
public:
    TestCertificate()
    {
        _key = EVP_EC_gen("P-256");
        _certificate = X509_new();
        if (!_key || !_certificate)
            throw std::runtime_error("cannot make a test key");
        // Versions count from 0, so 2 means X.509 v3, which extensions require.
        X509_set_version(_certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(_certificate), ++serial);
        X509_gmtime_adj(X509_getm_notBefore(_certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(_certificate), 24 * 3600);
        X509_set_pubkey(_certificate, _key);
        auto* name = X509_get_subject_name(_certificate);
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate its own root.
        X509_set_issuer_name(_certificate, name);
        Extend(NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        Extend(NID_basic_constraints, "critical,CA:TRUE");
        if (X509_sign(_certificate, _key, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a test certificate");
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    ~TestCertificate()
    {
        X509_free(_certificate);
        EVP_PKEY_free(_key);
    }

    X509* Certificate() const { return _certificate; }
    EVP_PKEY* Key() const { return _key; }
    std::string Pem() const
    {
        auto* memory = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(memory, _certificate);
        char* data = nullptr;
        const auto length = BIO_get_mem_data(memory, &data);
        // `data` points into the BIO's own memory, so the text is copied before the BIO is freed.
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(memory);
        return pem;
    }

private:
    void Extend(int nid, const char* value)
    {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, _certificate, _certificate, nullptr, nullptr, 0);
        auto* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // X509_add_ext adds a copy, so the extension made here is still ours to free.
        X509_add_ext(_certificate, extension, -1);
        X509_EXTENSION_free(extension);
    }

    // Shared by all instances, so two certificates under the same issuer name get different serial
    // numbers.
    static inline long serial = 0;
    EVP_PKEY* _key = nullptr;
    X509* _certificate = nullptr;
};

} // namespace Engine::Testing
