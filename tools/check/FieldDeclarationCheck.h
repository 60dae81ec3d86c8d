#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Morvane::Tools {

/// Finds references that a template means to bind but that the component's field declaration leaves out: a
/// component's `Ref` member `_name` that its `FIELDS` does not list, in a template that puts the component on a node
/// and gives another node the id `name`. The template loader binds only declared fields, so such a member stays
/// empty and the first use of it throws. Reads the component declarations from headers (and the source file of the
/// same name beside each), and knows no C++ beyond class bodies, their first base and their member declarations.
class FieldDeclarationCheck final {
public:
    using ShowFile = std::function<std::string(const std::filesystem::path&)>;

    /// One "file:line: what" per node id that would bind an undeclared member, in the order of the templates.
    static std::vector<std::string> Run(const std::vector<std::filesystem::path>& headers,
        const std::vector<std::filesystem::path>& templates, const ShowFile& show);
};

} // namespace Morvane::Tools
