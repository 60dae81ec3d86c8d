#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/models/UserInGameModel.h"

#include <cstdint>

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class UI_InGameCurrencyHeaderView;
class UI_MenuGamblingController;

/// Keeps the currency header on the local in-battle model: coin, magic stone and the spells held against the
/// board's capacity. Gains float up from their counter. A won gamble's spell is counted when its trail sets off, not
/// while the gambling menu still plays the result.
class UI_InGameCurrencyHeaderController final : public Engine::Component {
public:
    FIELDS(UI_InGameCurrencyHeaderController, _view)

    void UpdateAll();
    void HandleCoinChanged(const int64_t& coin);
    void HandleMagicStoneChanged(const int64_t& stone);
    void HandleSpellCountChanged(const int& count);
    void HandleCoinGained(const int64_t& amount, const ECoinGainSource& source);
    void HandleMagicStoneGained(const int64_t& amount);
    void HandleHeldBackSpellsChanged();

    /// The local board's spell capacity.
    static int32_t MaxSpellCount();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The spells held, less those the gambling menu holds back.
    int32_t ShownSpellCount() const;
    void ShowSpellCount();

    Engine::Ref<UI_InGameCurrencyHeaderView> _view;
    Engine::Ref<UI_MenuGamblingController> _gamblingMenu; // the board's, under the header; none in the idle mode
    Engine::Ref<UserInGameModel> _userInGameModel;
};

/// The battle level as "Lv.{0}".
class UI_InGameLevelView final : public Engine::Component {
public:
    FIELDS(UI_InGameLevelView, _levelText)

    void SetLevelText(int32_t level);

private:
    Engine::Ref<Engine::UI::Label> _levelText;
};

/// Keeps the level label on the in-battle model's level.
class UI_InGameLevelController final : public Engine::Component {
public:
    FIELDS(UI_InGameLevelController, _view)

    void UpdateLevelText(const int& level);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_InGameLevelView> _view;
    Engine::Ref<UserInGameModel> _userInGameModel;
};

} // namespace Morvane::Template
