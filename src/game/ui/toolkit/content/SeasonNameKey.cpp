/*
 * Switches a label between its own name key and a season's.
 */
#include "game/ui/toolkit/content/SeasonNameKey.h"

#include "game/core/RLog.h"
#include "game/core/localize/LocalizedText.h"

#include <fmt/format.h>

namespace Morvane::Template {

void SeasonNameKey::Apply(LocalizedText& label, const std::string* seasonNameKey, int seasonIdx, std::string_view tag)
{
    // Must run before any SetKey below: captured later, the default would be a season's key, and
    // the label would keep that name after the season ended.
    if (!_hasDefaultNameKey) {
        _defaultNameKey = label.GetKey();
        _hasDefaultNameKey = true;
    }
    if (!seasonNameKey) {
        label.SetKey(_defaultNameKey);
        return;
    }
    if (seasonNameKey->empty()) {
        RLog::LogError(
            fmt::format("시즌 {}의 IconNameLocalKey가 비어 있습니다. 시트/밸런스 차팅 컬럼 확인 필요", seasonIdx), tag);
        label.SetKey(_defaultNameKey);
        return;
    }
    label.SetKey(*seasonNameKey);
}

} // namespace Morvane::Template
