#include "engine/device/TemporaryFolder.h"
#include "server/backend/LocalServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

} // namespace
} // namespace Backend
