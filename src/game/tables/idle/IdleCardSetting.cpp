#include "game/tables/idle/IdleCardSetting.h"

#include "engine/reflect/Json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Morvane::Template {

Engine::Owned<IdleCardSetting> IdleCardSetting::LoadFromFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read the idle card setting " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    auto setting = Engine::New<IdleCardSetting>();
    Engine::Json::Populate(text.str(), *setting.Get());
    return setting;
}

} // namespace Morvane::Template
