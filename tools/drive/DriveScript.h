#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Tools {

/// One line of a drive script: the step's name and its words, and where it stands. A plain value.
struct DriveStep {
    std::string file;
    int line = 0;
    std::string name;
    /// The words after the name; a word in double quotes may hold spaces ("\"" and "\\" escape).
    std::vector<std::string> words;
    /// Everything after the name, as written (trimmed): a step's free text, such as `type` and `allow-error`.
    std::string rest;

    /// "file:line"
    std::string Where() const;
};

/// A problem with a script before it runs, where it stands.
struct DriveScriptError {
    std::string file;
    int line = 0;
    std::string message;

    /// "file:line: message"
    std::string Text() const;
};

/// Reads a drive script: one step a line, `#` starts a comment line, blank lines are skipped, and `include FILE`
/// is replaced by that file's steps (its path relative to the including file; an include of itself, directly or
/// not, is an error). Steps are not judged here: the driver knows its steps.
class DriveScript final {
public:
    /// Reads the text of a file for an include; nothing when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

    /// The steps of `text`, which came from `file` ("-" for standard input, whose includes are relative to the
    /// working folder), or the first error.
    static std::vector<DriveStep> Parse(
        std::string_view text, const std::string& file, const FileReader& reader, DriveScriptError* error);
    /// Splits a line into words: runs of non-space characters or double-quoted text. False on an open quote.
    static bool SplitWords(std::string_view line, std::vector<std::string>& words);
    /// Reads a file from disk.
};

} // namespace Morvane::Tools
