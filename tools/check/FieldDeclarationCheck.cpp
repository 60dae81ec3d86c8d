/*
 * Matches the ids in template files against the reference members that component classes hold but
 * do not declare for binding. ReadDeclarations scans headers as plain text and puts each class's
 * first base and its suspect members into one index. Run fills that index from all headers before
 * it opens a template, so a base may stand in a later header than its subclass. It then walks each
 * template's elements, follows their components through the index from class to base, and reports
 * the ids that match.
 */
#include "check/FieldDeclarationCheck.h"

#include "engine/device/FileText.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Morvane::Tools {
namespace {

/// What a class body says of its references: the `Ref` members its `FIELDS` leaves out and its own code never
/// sets, and its first base.
struct Declaration {
    std::string base;
    std::vector<std::pair<std::string, std::string>> undeclared; // member, "header:line"
};

std::string ReadAll(const fs::path& file)
{
    return Engine::ReadFileText(file).value_or(std::string());
}

/// Comments become spaces, so that offsets and lines stay where they were.
std::string WithoutComments(std::string text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // String literals are stepped over, so the slashes in "a//b" do not start a comment. A
        // backslash skips the character after it, which keeps an escaped quote from ending the
        // literal.
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i)
                if (text[i] == '\\')
                    ++i;
        } else if (text[i] == '/' && text[i + 1] == '/') {
            for (; i < text.size() && text[i] != '\n'; ++i)
                text[i] = ' ';
        } else if (text[i] == '/' && text[i + 1] == '*') {
            for (; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] != '\n')
                    text[i] = ' ';
            if (i + 1 < text.size())
                text[i] = text[i + 1] = ' ';
        }
    }
    return text;
}

// Lines count from 1. An offset past the end, npos included, is clamped and gives the last line.
int LineOf(std::string_view text, size_t offset)
{
    return 1 + int(std::count(text.begin(), text.begin() + ptrdiff_t(std::min(offset, text.size())), '\n'));
}

std::string Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Collects the names up to the first closing parenthesis. For "FIELDS(Foo, _a, _b)" the list
// starts as ", _a, _b", so the first piece is empty and dropped, leaving _a and _b. Without the
// macro the set is empty.
std::set<std::string> FieldList(std::string_view body, const std::string& className)
{
    std::set<std::string> names;
    const std::string opening = "FIELDS(" + className;
    const size_t start = body.find(opening);
    if (start == std::string_view::npos)
        return names;
    const size_t close = body.find(')', start);
    std::string_view list = body.substr(start + opening.size(), close - start - opening.size());
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (std::string name = Trim(list.substr(0, comma)); !name.empty())
            names.insert(std::move(name));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

/// A member declaration of a reference type, as a statement of the class body's own level reads.
std::optional<std::string> ReferenceMember(std::string statement)
{
    // What may stand before a member without a semicolon: an access label, or a macro such as FIELDS itself.
    static const std::regex lead(R"(^\s*(?:(?:public|protected|private)\s*:|[A-Z][A-Z0-9_]*\s*\([^)]*\)))");
    // Leads can stand in a row, so they are stripped one at a time until nothing changes: "public:
    // FIELDS(Foo, _a) Ref<Node> _b" loses the label, then the macro, and leaves the member.
    for (std::string stripped;
         (stripped = std::regex_replace(statement, lead, "", std::regex_constants::format_first_only)) != statement;)
        statement = std::move(stripped);
    // A '.' in the pattern below does not match a newline, so a declaration split over lines is
    // joined first.
    std::replace(statement.begin(), statement.end(), '\n', ' ');
    // The initialiser has to go before the parenthesis test, or "Ref<Node> _a = Make()" would pass
    // for a function.
    if (const size_t equals = statement.find('='); equals != std::string::npos)
        statement.erase(equals);
    if (statement.find('(') != std::string::npos)
        return std::nullopt;
    static const std::regex member(
        R"(^\s*(?:mutable\s+)?(?:[\w:]+::)?(?:Ref|TemplateRef)<.*>\s+(_\w+)\s*$|^\s*std::vector<\s*(?:[\w:]+::)?Ref<.*>\s*>\s+(_\w+)\s*$)");
    std::smatch match;
    if (!std::regex_match(statement, match, member))
        return std::nullopt;
    return match[1].matched ? match[1].str() : match[2].str();
}

// The index uses the bare class name without its namespace, so a class read later under the same
// name replaces the earlier entry.
void ReadDeclarations(const fs::path& header, const std::string& shown, std::map<std::string, Declaration>& index)
{
    const std::string text = WithoutComments(ReadAll(header));
    if (text.find("FIELDS(") == std::string::npos)
        return;
    static const std::regex opening(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::([^;{]*))?\{)");
    // The search goes on right behind each opening brace, so a nested class is found too and gets
    // a pass of its own.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), opening); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        const size_t bodyStart = size_t(it->position(0) + it->length(0));
        // The body's own level: nested classes and function bodies are skipped, statements end at ';' or a block.
        std::vector<std::pair<std::string, size_t>> statements(1, { std::string(), bodyStart });
        size_t end = bodyStart;
        // The depth is 1 in the class body itself. In "Ref<A> _a; void F() { _a = x; } Ref<B> _b;"
        // only the text outside the inner braces is collected, and a new statement begins at each
        // ';' and on both sides of the block. The loop leaves end one past the closing brace.
        for (int depth = 1; end < text.size() && depth > 0; ++end) {
            const char c = text[end];
            if (c == '{' || c == '}') {
                if (depth == 1 && c == '{')
                    statements.push_back({ std::string(), end });
                depth += c == '{' ? 1 : -1;
                if (depth == 1)
                    statements.push_back({ std::string(), end + 1 });
            } else if (depth == 1) {
                if (c == ';')
                    statements.push_back({ std::string(), end + 1 });
                else
                    statements.back().first += c;
            }
        }
        const std::string_view body = std::string_view(text).substr(bodyStart, end - bodyStart);
        if (body.find("FIELDS(" + name) == std::string_view::npos)
            continue;
        const std::set<std::string> listed = FieldList(body, name);
        Declaration declaration;
        if ((*it)[2].matched) {
            static const std::regex base(R"(^\s*(?:(?:public|protected|private|virtual)\s+)*(?:[\w:]+::)?(\w+))");
            std::smatch match;
            // Only the first base is kept, without access words and namespace: "public
            // Engine::Component, public IFoo" gives "Component".
            const std::string bases = (*it)[2].str();
            if (std::regex_search(bases, match, base))
                declaration.base = match[1].str();
        }
        // The class's own code: its header, and the source file of the same name beside it.
        fs::path source = header;
        source.replace_extension(".cpp");
        const std::string code = text + WithoutComments(ReadAll(source));
        // Tells whether the code fills the member itself. "_icon = x" and "_icons.push_back("
        // count; "_icon == x" only compares and "_icon = {}" only empties, so neither does.
        const auto isSet = [&](const std::string& member) {
            const std::regex set(
                "\\b" + member + R"(\s*(=(?!=)(?!\s*\{\s*\})|\.(push_back|emplace_back|emplace|assign)\())");
            return std::regex_search(code, set);
        };
        for (const auto& [statement, offset] : statements)
            if (const auto member = ReferenceMember(statement);
                member && !listed.contains(*member) && !isSet(*member)) {
                // Searching from the statement's own offset keeps a use of the member higher up in
                // the file from being taken for its declaration.
                const size_t at = text.find(*member, offset);
                declaration.undeclared.emplace_back(*member, shown + ":" + std::to_string(LineOf(text, at)));
            }
        index[name] = std::move(declaration);
    }
}

} // namespace

std::vector<std::string> FieldDeclarationCheck::Run(
    const std::vector<fs::path>& headers, const std::vector<fs::path>& templates, const ShowFile& show)
{
    std::map<std::string, Declaration> index;
    for (const fs::path& header : headers)
        ReadDeclarations(header, show(header), index);

    std::vector<std::string> problems;
    for (const fs::path& file : templates) {
        // The text is kept beside the document because load_buffer parses a copy, and node offsets
        // become line numbers by counting newlines here.
        const std::string text = ReadAll(file);
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size()))
            continue; // the template check names the parse error
        std::map<std::string, pugi::xml_node, std::less<>> ids;
        std::vector<pugi::xml_node> elements;
        const auto collect = [&](const auto& self, pugi::xml_node node) -> void {
            for (pugi::xml_node child : node.children())
                if (child.type() == pugi::node_element) {
                    elements.push_back(child);
                    // When an id occurs twice, emplace keeps the first node.
                    if (const std::string_view id = child.attribute("id").value(); !id.empty())
                        ids.emplace(id, child);
                    self(self, child);
                }
        };
        collect(collect, document);
        for (const pugi::xml_node& element : elements) {
            std::vector<std::string> components { element.name() };
            std::istringstream with(element.attribute("with").value());
            for (std::string word; with >> word;)
                components.push_back(word);
            for (const std::string& component : components) {
                // The class and its bases, as far as the headers declare them.
                std::set<std::string> seen;
                // The set ends the walk if bases form a circle; a base that is not in the index,
                // or none at all, ends it too.
                for (auto found = index.find(component); found != index.end() && seen.insert(found->first).second;
                     found = index.find(found->second.base))
                    for (const auto& [member, declared] : found->second.undeclared) {
                        // The leading underscore is cut, so _title looks for the id "title".
                        const auto node = ids.find(std::string_view(member).substr(1));
                        if (node == ids.end() || node->second == element)
                            continue;
                        problems.push_back(show(file) + ":"
                            + std::to_string(LineOf(text, size_t(node->second.offset_debug()))) + ": the node '"
                            + node->first + "' is there for " + component + "." + member + ", which " + found->first
                            + "'s FIELDS does not list (" + declared + "): nothing binds it");
                    }
            }
        }
    }
    return problems;
}

} // namespace Morvane::Tools
