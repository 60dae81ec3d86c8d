/*
 * Turns script text into a flat list of steps, each carrying its file and line for messages.
 * Parsing goes line by line: trim, drop blanks and # lines, split into words, then either append a
 * step or, for include, recurse into the named file so that its steps land in the place of that
 * line. The steps and the chain of open files are shared through the whole recursion, and the
 * first error stops it all.
 */
#include "drive/DriveScript.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Include depth beyond which a script is taken to include itself.
constexpr int MaxIncludeDepth = 32;

bool ParseInto(std::string_view text, const std::string& file, const DriveScript::FileReader& reader,
    std::vector<std::string>& including, std::vector<DriveStep>& steps, DriveScriptError& error)
{
    int number = 0;
    size_t start = 0;
    // The <= gives the text after the last newline its own pass, even when it is empty; without a
    // final newline, end is text.size() and start moves one past it, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        DriveStep step;
        step.file = file;
        step.line = number;
        std::vector<std::string> words;
        if (!DriveScript::SplitWords(line, words)) {
            error = { file, number, "a quote is not closed" };
            return false;
        }
        step.name = words.front();
        step.words.assign(words.begin() + 1, words.end());
        // The clamp turns npos into the line's length, so a step without arguments gets an empty
        // rest. Unlike words, rest keeps quotes and inner spacing: say "a  b" leaves "a  b" with
        // its quotes.
        step.rest = std::string(Trim(line.substr(std::min(line.size(), line.find_first_of(" \t")))));
        if (step.name != "include") {
            steps.push_back(std::move(step));
            continue;
        }
        if (step.words.size() != 1) {
            error = { file, number, "include takes one file" };
            return false;
        }
        // Includes resolve against the including file's folder: ../c.txt inside a/b.txt becomes
        // c.txt. A script named - has no folder, so its paths stay relative as written.
        const fs::path base = file == "-" ? fs::path() : fs::path(file).parent_path();
        const fs::path included = (base / step.words.front()).lexically_normal();
        const std::string name = included.generic_string();
        // Names are compared in normalized form, so x/../a.txt matches a.txt.
        if (std::find(including.begin(), including.end(), name) != including.end()
            || int(including.size()) >= MaxIncludeDepth) {
            error = { file, number, "include " + name + " includes itself" };
            return false;
        }
        const std::optional<std::string> body = reader(included);
        if (!body) {
            error = { file, number, "cannot read " + name };
            return false;
        }
        including.push_back(name);
        if (!ParseInto(*body, name, reader, including, steps, error))
            return false;
        // Only files still open stay in the chain, so including one file twice in a row is
        // allowed.
        including.pop_back();
    }
    return true;
}

} // namespace

std::string DriveStep::Where() const
{
    return file + ":" + std::to_string(line);
}

std::string DriveScriptError::Text() const
{
    return file + ":" + std::to_string(line) + ": " + message;
}

// Quotes count only at a word's start: a"b is one word with the quote in it, while "" gives an
// empty word. Inside quotes a backslash takes the next character literally, so \n gives n. On
// false, words holds those before the unclosed quote.
bool DriveScript::SplitWords(std::string_view line, std::vector<std::string>& words)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size())
                    word += line[i++];
                else
                    word += c;
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

std::vector<DriveStep> DriveScript::Parse(
    std::string_view text, const std::string& file, const FileReader& reader, DriveScriptError* error)
{
    std::vector<DriveStep> steps;
    std::vector<std::string> including { fs::path(file).lexically_normal().generic_string() };
    DriveScriptError problem;
    // Steps gathered before an error are dropped. An empty script also returns no steps, and error
    // is written only on failure.
    if (!ParseInto(text, file, reader, including, steps, problem)) {
        if (error)
            *error = problem;
        return {};
    }
    return steps;
}

} // namespace Morvane::Tools
