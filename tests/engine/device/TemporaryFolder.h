#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Engine::Testing {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TemporaryFolder final {
public:
    TemporaryFolder()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace Engine::Testing
