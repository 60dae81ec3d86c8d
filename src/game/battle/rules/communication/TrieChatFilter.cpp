/*
 * Stores the banned words as a tree of lower-cased UTF-16 units and walks it from one text
 * position after another. AddWord and LongestMatch must fold case with the same function, or
 * stored words would no longer be found. Without words, or without a match, Apply returns the text
 * as it came.
 */
#include "game/battle/rules/communication/TrieChatFilter.h"

#include "engine/base/Utf16.h"
#include "engine/text/CaseMapping.h"
#include "game/tables/profile/SpecData_ChatFilter.h"

namespace Morvane::Template {

TrieChatFilter::TrieChatFilter(const SpecData_ChatFilter* table)
{
    if (!table)
        return;
    for (const ChatFilterData& row : table->datas)
        AddWord(row.Word);
}

void TrieChatFilter::AddWord(std::string_view word)
{
    // Blank words would mask every gap between words; they are skipped, and the others are kept untrimmed.
    if (Engine::TrimUnicode(word).empty())
        return;
    const std::u16string units = Engine::ToUtf16(word);
    TrieNode* node = &_root;
    for (const char16_t unit : units) {
        auto& child = node->Children[Engine::ToLowerInvariant(unit)];
        if (!child)
            child = std::make_unique<TrieNode>();
        node = child.get();
    }
    // A word that begins another marks a node inside the longer path, so both can be found.
    node->IsWordEnd = true;
    _hasWords = true;
}

size_t TrieChatFilter::LongestMatch(const std::u16string& text, size_t start) const
{
    const TrieNode* node = &_root;
    size_t longest = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const auto next = node->Children.find(Engine::ToLowerInvariant(text[i]));
        if (next == node->Children.end())
            break;
        node = next->second.get();
        // The walk goes on past a hit in search of a longer one. With "bad" and "badge" stored,
        // "Badges" gives 3 at the d, 5 at the e, and stops at the s: the result is 5.
        if (node->IsWordEnd)
            longest = i - start + 1;
    }
    return longest;
}

std::string TrieChatFilter::Apply(std::string text) const
{
    if (text.empty() || !_hasWords)
        return text;
    std::u16string units = Engine::ToUtf16(text);
    bool masked = false;
    for (size_t i = 0; i < units.size();) {
        const size_t length = LongestMatch(units, i);
        if (length == 0) {
            ++i;
            continue;
        }
        // The mask is as long as the match, so the text's size and the later positions stay valid.
        units.replace(i, length, length, MASK_CHAR);
        i += length;
        masked = true;
    }
    return masked ? Engine::FromUtf16(units) : text;
}

} // namespace Morvane::Template
