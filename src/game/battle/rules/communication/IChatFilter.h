#pragma once

#include <string>

namespace Morvane::Template {

/// Masks what a chat line must not show. The result keeps the text's length in UTF-16 units.
class IChatFilter {
public:
    virtual ~IChatFilter() = default;
    virtual std::string Apply(std::string text) const = 0;
};

/// Lets every text through unchanged.
class PassThroughChatFilter final : public IChatFilter {
public:
    std::string Apply(std::string text) const override { return text; }
};

} // namespace Morvane::Template
