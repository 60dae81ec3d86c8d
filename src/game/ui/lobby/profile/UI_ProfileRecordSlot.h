#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class LocalizedText;

/// One row of a player's clear records: the difficulty's name and how often it was cleared.
class UI_ProfileRecordSlot final : public Engine::Component {
    FIELDS(UI_ProfileRecordSlot, _modeText, _clearCountText, _difficulty)

public:
    EDifficultyLevel Difficulty() const noexcept { return _difficulty; }
    void Setup();
    void SetClearCount(int count);

private:
    Engine::Ref<LocalizedText> _modeText;
    Engine::Ref<Engine::UI::Label> _clearCountText;
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
};

} // namespace Morvane::Template
