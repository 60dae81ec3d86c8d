/*
 * Checks that reading a file returns its bytes unchanged, and that an empty file gives empty text
 * while a missing file or a folder gives no value.
 */
#include "engine/device/FileText.h"

#include "TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::TemporaryFolder;

TEST(FileTextTest, ReadsEveryByteAndNothingWhereNoFileReads)
{
    const TemporaryFolder folder;
    // The length of 17 keeps the text after the NUL, where a plain C string would end.
    const std::string bytes = std::string("line\r\nnul \0 kept\n", 17) + std::string(200000, 'x');
    std::ofstream(folder / "data.bin", std::ios::binary) << bytes;
    std::ofstream(folder / "empty.txt", std::ios::binary);
    std::filesystem::create_directory(folder / "sub");

    EXPECT_EQ(ReadFileText(folder / "data.bin"), bytes) << "line ends, NUL and what lies past the first buffer";
    EXPECT_EQ(ReadFileText(folder / "empty.txt"), std::string()) << "an empty file is there";
    EXPECT_EQ(ReadFileText(folder / "missing.txt"), std::nullopt);
    EXPECT_EQ(ReadFileText(folder / "sub"), std::nullopt) << "a folder opens but does not read";
}

} // namespace
} // namespace Engine
