#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/tables/enums/ESpellElement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class Label;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
class LocalizedText;
class UI_CurrencyText;

/// The lobby's spell info: icon, name, level, cards against the next level's need, grade, element, cooldown, attack and
/// description, what the next level costs and the awakening points it grants, and the level-up button. Passive: its
/// controller fills it. A widget that is not wired is skipped.
class UI_OutGameSpellInfoPopupView final : public Engine::Component {
public:
    FIELDS(UI_OutGameSpellInfoPopupView, _spellIconImage, _nameText, _levelText, _cardCountText, _cardProgressSlider,
        _gradeImage, _gradeText, _elementIconImage, _elementText, _cooldownText, _attackText, _descriptionText,
        _upgradeCostText, _maxText, _upgradeButton, _upgradeButtonImage, _upgradeEnableSprite, _upgradeDisableSprite,
        _upgradeEffectTransforms, _awakeningPointPanel, _awakeningPointText, _levelTextFormat, _cooldownTextFormat)

    /// The elements in the order of the level-up effects.
    static constexpr std::array<ESpellElement, 3> EffectElements { ESpellElement::Fire, ESpellElement::Water,
        ESpellElement::Lightning };

    Engine::Event<> OnUpgradeButton;

    void UpdateIcon(const std::string& sprite);
    void UpdateName(const std::string& nameLocalKey);
    void UpdateGrade(const std::string& gradeSprite, const std::string& gradeLocalKey);
    void UpdateElement(const std::string& elementSprite, const std::string& elementLocalKey);
    void UpdateLevel(int level);
    void UpdateCardProgress(int cardCount, int needCount, bool isMaxLevel);
    void UpdateCooldown(float seconds);
    void UpdateAttack(int64_t attack);
    void UpdateDescription(const std::string& descKey, const std::vector<float>& descValues);
    void UpdateUpgradeCost(int64_t cost, bool isMaxLevel);
    /// The button takes taps either way; only its look says whether the cards are there.
    void UpdateUpgradeButtonState(bool canUpgrade);
    void UpdateAwakeningPoint(int points);
    void PlayUpgradeEffect(ESpellElement element);
    /// The player's balance of the cost's currency, 0 without a cost.
    int64_t GetUpgradeCurrencyAmount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleUpgrade() { OnUpgradeButton.Raise(); }
    static void SetImage(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite);
    static void Switch(const Engine::Ref<Engine::Node>& node, bool show);

    Engine::Ref<Engine::UI::Image> _spellIconImage;
    Engine::Ref<LocalizedText> _nameText;
    Engine::Ref<Engine::UI::Label> _levelText;
    Engine::Ref<Engine::UI::Label> _cardCountText;
    Engine::Ref<Engine::UI::Slider> _cardProgressSlider;
    Engine::Ref<Engine::UI::Image> _gradeImage;
    Engine::Ref<LocalizedText> _gradeText;
    Engine::Ref<Engine::UI::Image> _elementIconImage;
    Engine::Ref<LocalizedText> _elementText;
    Engine::Ref<Engine::UI::Label> _cooldownText;
    Engine::Ref<Engine::UI::Label> _attackText;
    Engine::Ref<LocalizedText> _descriptionText;
    Engine::Ref<UI_CurrencyText> _upgradeCostText;
    Engine::Ref<Engine::Node> _maxText;
    Engine::Ref<CustomButton> _upgradeButton;
    Engine::Ref<Engine::UI::Image> _upgradeButtonImage;
    std::string _upgradeEnableSprite;
    std::string _upgradeDisableSprite;
    std::vector<Engine::Ref<Engine::Node>> _upgradeEffectTransforms; // in the order of EffectElements
    Engine::Ref<Engine::Node> _awakeningPointPanel;
    Engine::Ref<LocalizedText> _awakeningPointText;
    std::string _levelTextFormat = "Lv.{0}";
    std::string _cooldownTextFormat = "{0:F1}s";
};

} // namespace Morvane::Template
