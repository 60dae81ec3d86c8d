/*
 * Starts the game's own server on temporary folders and checks what it makes of files left by an
 * earlier start, and how fast it stops. A damaged database is moved aside under a name not yet
 * taken, and a stored certificate that does not hold now is replaced. The certificate tests call
 * TlsIdentity directly, without a server, and read its PEM text back with OpenSSL. The last test
 * sends one request, closes the client's idle connections and times the server's end.
 */
#include "server/backend/LocalServer.h"

#include "SourceDir.h"
#include "engine/device/HttpClient.h"
#include "engine/device/TemporaryFolder.h"
#include "server/backend/TlsIdentity.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <optional>
#include <string>

namespace Backend {
namespace {

namespace fs = std::filesystem;

// Binary mode allows a byte for byte comparison. A file that cannot be opened gives an empty
// string and no error.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(LocalServer, ADamagedDatabaseIsSetAsideAndTheGameStartsANewAccount)
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path content = MorvaneSourceDir() / "content";
    const fs::path database = folder.Path() / "backend.sqlite";
    { LocalServer first(folder.Path(), content); }
    ASSERT_TRUE(fs::exists(database));
    fs::resize_file(database, 8192); // the rest of its pages lost
    // One copy serves both rounds: the new database made in the first round is cut to the same
    // 8192 bytes, and these must equal the start of the first database for the second comparison
    // to hold.
    const std::string damaged = Bytes(database);

    for (const char* aside : { "backend.sqlite.broken", "backend.sqlite.broken2" }) {
        // The inner braces end the server within the statement, so it has stopped before its files
        // are compared and cut.
        EXPECT_NO_THROW({ LocalServer again(folder.Path(), content); }) << aside;
        EXPECT_EQ(Bytes(folder.Path() / aside), damaged) << "kept as it was, never written over";
        EXPECT_TRUE(fs::exists(database)) << "a new one in its place";
        // Cutting the new database gives the next round damage to find while the first name is
        // taken, so it has to move on to the second. The test for existence keeps resize_file from
        // throwing when the expectation above has already failed.
        if (fs::exists(database))
            fs::resize_file(database, 8192);
    }
    // A whole database stays where it is.
    { LocalServer fresh(folder.Path() / "whole", content); }
    { LocalServer again(folder.Path() / "whole", content); }
    EXPECT_FALSE(fs::exists(folder.Path() / "whole" / "backend.sqlite.broken"));
}

TEST(LocalServer, ItsCertificateHoldsForAClockSetBackOrAheadByAYear)
{
    Engine::Testing::TemporaryFolder folder;
    const TlsIdentity identity = TlsIdentity::LoadOrCreate(folder.Path(), { "127.0.0.1" });
    // The BIO reads the PEM text in place and does not copy it, so identity has to outlive it.
    // Each OpenSSL object is released by its own free function.
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(identity.certificatePem.data(), int(identity.certificatePem.size())), &BIO_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr), &X509_free);
    ASSERT_TRUE(certificate);
    // The clock is shifted and the certificate stays as made, so it has to begin more than 365
    // days before now and end more than 365 days after.
    constexpr time_t Day = 24 * 3600, Year = 365 * Day;
    for (const time_t shift : { -Year, -Day, time_t(0), Day, Year }) {
        time_t at = time(nullptr) + shift;
        // X509_cmp_time gives -1 for a time at or before the given one, 1 for a later one and 0 on
        // an error, so a date that cannot be read fails both checks.
        EXPECT_LT(X509_cmp_time(X509_get0_notBefore(certificate.get()), &at), 0) << "shifted by " << shift << " s";
        EXPECT_GT(X509_cmp_time(X509_get0_notAfter(certificate.get()), &at), 0) << "shifted by " << shift << " s";
    }
}

/// A self-signed certificate for 127.0.0.1, holding from `from` to `to` seconds away from now, with its key.
void WriteCertificate(const fs::path& folder, long from, long to)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    // A failed ASSERT only returns from this function; the calling test carries on after it.
    ASSERT_TRUE(key && certificate);
    // The version field counts from zero, so 2 means X.509 version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), from);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), to);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same because the certificate is signed with its own key. Signing
    // comes last, since the signature covers the fields set before it.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);
    const auto write = [](const fs::path& file, auto print) {
        FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(out);
        EXPECT_EQ(print(out), 1);
        std::fclose(out);
    };
    // Both file names must be the ones LoadOrCreate looks for; otherwise it would make a new pair,
    // and the case that expects the stored certificate to be kept would fail.
    write(folder / "backend-certificate.pem", [&](FILE* out) { return PEM_write_X509(out, certificate.get()); });
    write(folder / "backend-key.pem", [&](FILE* out) {
        return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
}

TEST(LocalServer, ACertificateKeptFromAnEarlierStartThatNoLongerHoldsIsMadeAgain)
{
    constexpr long Hour = 3600, Day = 24 * Hour;
    // Offsets are seconds from now. In the first case Day - Hour is 82800, so the certificate
    // begins 23 hours from now, just as one made an hour before the first start looks after the
    // clock goes back a day.
    const struct {
        const char* name;
        long from, to;
        bool kept;
    } cases[] = {
        { "made an hour before the first start, the clock since set back a day", Day - Hour, 3650 * Day, false },
        { "past its end", -3651 * Day, -Day, false },
        { "holding now", -Day, 3650 * Day, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Testing::TemporaryFolder folder;
        WriteCertificate(folder.Path(), c.from, c.to);
        // The stored text has to be read before LoadOrCreate runs, as that call may replace the
        // file.
        std::ifstream stored(folder.Path() / "backend-certificate.pem");
        const std::string before((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
        const TlsIdentity identity = TlsIdentity::LoadOrCreate(folder.Path(), { "127.0.0.1" });
        EXPECT_EQ(identity.certificatePem == before, c.kept);
        const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
            BIO_new_mem_buf(identity.certificatePem.data(), int(identity.certificatePem.size())), &BIO_free);
        const std::unique_ptr<X509, decltype(&X509_free)> certificate(
            PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr), &X509_free);
        ASSERT_TRUE(certificate);
        EXPECT_LT(X509_cmp_current_time(X509_get0_notBefore(certificate.get())), 0);
        EXPECT_GT(X509_cmp_current_time(X509_get0_notAfter(certificate.get())), 0);
    }
}

// The game's own server stops with the game. Its worker waited out a connection the game kept open for later requests
// (up to five seconds) before the server could stop; with the client's idle connections closed first, it stops at once.
TEST(LocalServer, ItStopsAtOnceOnceTheGameClosesItsIdleConnections)
{
    Engine::Testing::TemporaryFolder folder;
    // An optional lets reset end the server at a chosen moment, inside the timed stretch and while
    // the client is still alive.
    std::optional<LocalServer> server;
    server.emplace(folder.Path(), MorvaneSourceDir() / "content");
    const auto connection = nlohmann::json::parse(Bytes(server->ConnectionFile()));
    Engine::HttpClient client;
    Engine::HttpRequest request;
    request.url = connection["url"].get<std::string>() + "/";
    request.trustedCertificate = connection["certificate"].get<std::string>();
    std::optional<Engine::HttpResponse> answer;
    client.Send(request, [&](Engine::HttpResponse response) { answer = std::move(response); });
    // Waits for at most 200 rounds of 50 ms, about ten seconds, so a server that does not answer
    // fails the assertion below and does not hang the test.
    for (int i = 0; i < 200 && !answer; ++i) {
        client.WaitForActivity(std::chrono::milliseconds(50));
        client.Poll();
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    EXPECT_TRUE(client.CloseIdleConnections());
    const auto start = std::chrono::steady_clock::now();
    server.reset();
    // One second is well below the five that an open connection could cost, so a pass means that
    // the server did not wait one out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

} // namespace
} // namespace Backend
