#pragma once

#include <stdexcept>
#include <string>

namespace Morvane::Template {

/// A broken idle sheet: the idle tables raise this for a row they need and do not have, naming the sheet.
class IdleSheetError final : public std::logic_error {
public:
    explicit IdleSheetError(const std::string& message)
        : std::logic_error(message)
    {
    }
};

} // namespace Morvane::Template
