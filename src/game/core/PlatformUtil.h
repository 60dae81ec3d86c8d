#pragma once

#include <string>

namespace Util {

/// Build and platform questions.
class PlatformUtil final {
public:
    /// The culture code of the device's language ("ko", "de-DE", "zh-TW"); "en" for a language without one.
    static std::string GetSystemLanguageCultureCode();
};

} // namespace Util
