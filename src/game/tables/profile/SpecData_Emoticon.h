#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>

namespace Morvane::Template {

/// One emoticon of the in-battle emote list. The list shows one slot per row, in table order.
struct EmoticonData {
    FIELDS(EmoticonData, Id, Sprite, Prefab, Duration)

    int Id = 0; // sent between the clients of a match
    std::string Sprite; // sprite key of the list's picture
    std::string Prefab; // template name of the animated emoticon shown above the sender
    float Duration = 0.0f; // seconds shown
};

/// The emoticons.
class SpecData_Emoticon final : public SpecTable<EmoticonData> {
    SPEC_DATA(SpecData_Emoticon)

    /// Null when no row has the number; receivers then ignore the emote.
    SpecRow<EmoticonData> GetEmoticonData(int id) const { return _byId.Get(datas, id); }

private:
    mutable SpecDataIntIndex<EmoticonData> _byId { [](const EmoticonData& row) { return row.Id; } };
};

} // namespace Morvane::Template
