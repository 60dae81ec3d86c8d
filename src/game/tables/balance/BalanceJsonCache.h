#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Morvane::Template {

/// One JSON file per overridden table in the folder "BalanceData" of the data folder, named by the table's
/// normalised name. A name that is not purely ASCII letters and digits has no file, so no backend answer can reach
/// outside the folder.
class BalanceJsonCache final {
public:
    static constexpr const char* FolderName = "BalanceData";

    explicit BalanceJsonCache(std::filesystem::path dataFolder);

    /// Nothing for a name that is empty or holds anything but ASCII letters and digits.
    std::optional<std::filesystem::path> GetPath(const std::string& tableName) const;
    /// The file's text; nothing when it is missing or cannot be read.
    std::optional<std::string> Load(const std::string& tableName) const;
    /// Writes through a temporary file; false, logged, when that failed (the old file is then untouched).
    bool Save(const std::string& tableName, const std::string& json) const;

private:
    std::filesystem::path _folder;
};

} // namespace Morvane::Template
