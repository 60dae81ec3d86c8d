/*
 * Declares the slot that stands between a tile's view and the select popup, holding the difficulty
 * and its lock.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <string>

namespace Morvane::Template {

class UI_DifficultySelectSlotView;

/// One difficulty of the select popup, locked until the player's record opens it.
class UI_DifficultySelectSlot final : public Engine::Component {
    FIELDS(UI_DifficultySelectSlot, _view, _difficulty)

public:
    // Both events carry the slot itself, so one handler can serve a whole list and read the
    // difficulty from the argument.
    Engine::Event<Engine::Ref<UI_DifficultySelectSlot>> OnSelect;
    Engine::Event<Engine::Ref<UI_DifficultySelectSlot>> OnInfoSelect;

    void Setup();
    void UpdateSelected(bool selected);
    void SetLocked(bool isLocked);
    EDifficultyLevel Difficulty() const { return _difficulty; }
    bool IsLocked() const { return _isLocked; }
    static std::string GetTitleKey(EDifficultyLevel difficulty);

    // Raised for a locked slot as well; the listener has to check IsLocked.
    void HandleSlotClick() { OnSelect.Raise(Engine::Ref<UI_DifficultySelectSlot>(this)); }
    void HandleInfoClick() { OnInfoSelect.Raise(Engine::Ref<UI_DifficultySelectSlot>(this)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_DifficultySelectSlotView> _view;
    EDifficultyLevel _difficulty = EDifficultyLevel::Normal;
    // Changed only through SetLocked, which keeps the cover in step; until then the slot counts as
    // open.
    bool _isLocked = false;
};

} // namespace Morvane::Template
