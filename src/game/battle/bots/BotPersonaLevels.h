#pragma once

#include "engine/base/Object.h"
#include "game/battle/bots/config/BotProfileData.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"

namespace Morvane::Template {

/// A persona's hero and spell levels as the stat calculator keeps them: an object of its own, holding a copy.
class BotPersonaLevels final : public Engine::Object, public IHeroLevelProvider, public ISpellLevelProvider {
public:
    explicit BotPersonaLevels(BotProfileData persona)
        : _persona(std::move(persona))
    {
    }
    int GetHeroLevel(int heroIndex) const override { return _persona.GetHeroLevel(heroIndex); }
    int GetSpellLevel(int spellIndex) const override { return _persona.GetSpellLevel(spellIndex); }

private:
    BotProfileData _persona;
};

} // namespace Morvane::Template
