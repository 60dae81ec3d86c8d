/*
 * Builds an idle card setting from a JSON file: the text is read first, then the asset is made and
 * filled in place.
 */
#include "game/tables/idle/IdleCardSetting.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<IdleCardSetting> IdleCardSetting::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("cannot read the idle card setting " + file.string());
    auto setting = Engine::New<IdleCardSetting>();
    // Written over the constructed object, whose members start at 20, 3 and 1.
    Engine::Json::Populate(*text, *setting.Get());
    return setting;
}

} // namespace Morvane::Template
