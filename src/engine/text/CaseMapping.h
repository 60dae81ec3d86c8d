#pragma once

namespace Engine {

/// The lower case of one UTF-16 unit by Unicode's simple mapping, the same in every language: 'Ä' gives 'ä', 'I'
/// gives 'i' (never the Turkish dotless i). Surrogates and units whose lower case lies beyond U+FFFF stay as they are.
char16_t ToLowerInvariant(char16_t unit) noexcept;

} // namespace Engine
