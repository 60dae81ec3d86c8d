#include "engine/device/TemporaryFolder.h"
#include "server/backend/LocalServer.h"
#include "server/backend/TlsIdentity.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <string>

namespace Backend {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(LocalServer, ADamagedDatabaseIsSetAsideAndTheGameStartsANewAccount)
{
    Engine::Testing::TemporaryFolder folder;
    const fs::path content = fs::path(MORVANE_SOURCE_DIR) / "content";
    const fs::path database = folder.Path() / "backend.sqlite";
    { LocalServer first(folder.Path(), content); }
    ASSERT_TRUE(fs::exists(database));
    fs::resize_file(database, 8192); // the rest of its pages lost
    const std::string damaged = Bytes(database);

    for (const char* aside : { "backend.sqlite.broken", "backend.sqlite.broken2" }) {
        EXPECT_NO_THROW({ LocalServer again(folder.Path(), content); }) << aside;
        EXPECT_EQ(Bytes(folder.Path() / aside), damaged) << "kept as it was, never written over";
        EXPECT_TRUE(fs::exists(database)) << "a new one in its place";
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
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(
        BIO_new_mem_buf(identity.certificatePem.data(), int(identity.certificatePem.size())), &BIO_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509(pem.get(), nullptr, nullptr, nullptr), &X509_free);
    ASSERT_TRUE(certificate);
    constexpr time_t Day = 24 * 3600, Year = 365 * Day;
    for (const time_t shift : { -Year, -Day, time_t(0), Day, Year }) {
        time_t at = time(nullptr) + shift;
        EXPECT_LT(X509_cmp_time(X509_get0_notBefore(certificate.get()), &at), 0) << "shifted by " << shift << " s";
        EXPECT_GT(X509_cmp_time(X509_get0_notAfter(certificate.get()), &at), 0) << "shifted by " << shift << " s";
    }
}

} // namespace
} // namespace Backend
