#pragma once

#include "game/battle/rules/communication/IChatFilter.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Morvane::Template {

class SpecData_ChatFilter;

/// Masks banned words with '*', one per UTF-16 unit, in one pass over the text whatever the number of words: at each
/// position the longest banned word starting there is masked and the scan goes on after it; otherwise it moves on by
/// one unit. Matching ignores case unit by unit and finds words inside other words.
class TrieChatFilter final : public IChatFilter {
public:
    static constexpr char16_t MASK_CHAR = u'*';

    TrieChatFilter() = default;
    /// Every word of the table.
    explicit TrieChatFilter(const SpecData_ChatFilter* table);

    /// As written, not trimmed; a blank word is skipped.
    void AddWord(std::string_view word);
    std::string Apply(std::string text) const override;

private:
    struct TrieNode {
        std::map<char16_t, std::unique_ptr<TrieNode>> Children;
        bool IsWordEnd = false;
    };

    size_t LongestMatch(const std::u16string& text, size_t start) const;

    TrieNode _root;
    bool _hasWords = false;
};

} // namespace Morvane::Template
