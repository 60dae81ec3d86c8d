#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <string>

namespace Morvane::Template {

class CustomButton;
class TweenPlayer;

/// One spell of the collection: grade background, icon, level, cards against the next level's need, the bar, the
/// level-up indicator and the red dot. A tap is passed on with the spell's index.
class UI_LobbySpellSlotView final : public Engine::Component {
public:
    FIELDS(UI_LobbySpellSlotView, _slotButton, _slotBgImage, _iconImage, _levelText, _cardCountText, _progressSlider,
        _levelUpIndicator, _redDotObject, _tweenPlayer, _levelTextFormat)

    Engine::Event<int> OnClicked;

    int SpellIndex() const noexcept { return _spellIndex; }
    void SetSpellIndex(int spellIndex) { _spellIndex = spellIndex; }
    /// An empty key clears the image and switches it off.
    void SetBg(const std::string& sprite);
    void SetIcon(const std::string& sprite);
    void SetTweenDelay(float delay);
    void Bind(int level, int cardCount, int needCount, bool isMaxLevel, bool isEnoughGold);
    void UpdateLevelText(int level);
    void UpdateCardCountText(int cardCount, int needCount, bool isMaxLevel);
    void UpdateProgress(int cardCount, int needCount, bool isMaxLevel);
    void UpdateLevelUpIndicator(bool show);
    void UpdateRedDot(bool show);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleClick() { OnClicked.Raise(_spellIndex); }
    static void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite);
    static void Switch(const Engine::Ref<Engine::Node>& node, bool show);

    Engine::Ref<CustomButton> _slotButton;
    Engine::Ref<Engine::UI::Image> _slotBgImage;
    Engine::Ref<Engine::UI::Image> _iconImage;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Label> _cardCountText;
    Engine::Ref<Engine::UI::Slider> _progressSlider;
    Engine::Ref<Engine::Node> _levelUpIndicator;
    Engine::Ref<Engine::Node> _redDotObject;
    Engine::Ref<TweenPlayer> _tweenPlayer;
    std::string _levelTextFormat = "Lv.{0}";
    int _spellIndex = 0;
};

} // namespace Morvane::Template
