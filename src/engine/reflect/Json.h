#pragma once

#include "engine/reflect/Reflect.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// JSON text for every described type, through the one field declaration. Member order is kept, integers are 64-bit,
/// floats are written with a fraction ("1.0"), enumerations are read by name (letter case ignored as a fallback) or
/// by number, enumeration map keys are names. Reading populates: members absent from the text keep their values;
/// members unknown to the type are ignored; write-only fields are written and never read. A leading byte-order mark
/// is skipped. Lists are replaced, not appended to.
namespace Engine {

/// Any failure of the JSON code.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The text is not JSON at all (cut off, stray characters). Apart from value errors so that a broken file can be
/// told from a file that does not fit the type.
class JsonFormatError : public JsonError {
public:
    using JsonError::JsonError;
};

/// Well-formed JSON whose value does not fit the type: a string where a number belongs, a number out of range, an
/// unknown enumeration name. `Path` names the member, such as "datas[3]._heroIndex".
class JsonValueError : public JsonError {
public:
    JsonValueError(const std::string& path, const std::string& problem);
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

/// How to read and write. Unsafe: `skipped` must outlive the call.
struct JsonOptions {
    /// Skip members (and list elements) that do not convert and fill the rest, in place of failing.
    bool lenient = false;
    /// Write enumeration values as names in place of numbers. Map keys are names either way.
    bool enumsAsNames = false;
    /// Write an absent optional member as null in place of leaving it out.
    bool absentAsNull = false;
    /// Lenient reads append one line per skipped member here when given.
    std::vector<std::string>* skipped = nullptr;
};

namespace Json {

/// Sets the value of a described type from JSON text. Throws JsonFormatError or, unless lenient, JsonValueError.
void Populate(std::string_view text, const TypeInfo& type, void* value, const JsonOptions& options = {});
/// The compact JSON text of the value.
std::string Write(const TypeInfo& type, const void* value, const JsonOptions& options = {});

template <typename T> void Populate(std::string_view text, T& value, const JsonOptions& options = {})
{
    Populate(text, TypeOf<T>(), &value, options);
}

/// A new T, default-constructed, then populated from the text.
template <typename T> T Read(std::string_view text, const JsonOptions& options = {})
{
    T value {};
    Populate(text, TypeOf<T>(), &value, options);
    return value;
}

template <typename T> std::string Write(const T& value, const JsonOptions& options = {})
{
    return Write(TypeOf<T>(), &value, options);
}

} // namespace Json

} // namespace Engine
