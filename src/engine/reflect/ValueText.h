#pragma once

#include "engine/reflect/TypeInfo.h"

#include <optional>
#include <string>
#include <string_view>

/// Text forms of single values, as template attributes and JSON map keys spell them: bools as true/false (letter
/// case ignored when read), integers in decimal, floats in their shortest exact form, enumerations by member name
/// (or number), and the own text form of Text kinds. Lists, records and maps have none.
namespace Engine {

/// Whether the kind has a text form.
bool HasTextForm(const TypeInfo& type);

/// Sets the value from text; on failure leaves it unchanged and says why in `problem` when given.
bool ParseValueText(const TypeInfo& type, std::string_view text, void* value, std::string* problem = nullptr);

/// The text of the value; nothing for kinds without a text form.
std::optional<std::string> FormatValueText(const TypeInfo& type, const void* value);

} // namespace Engine
