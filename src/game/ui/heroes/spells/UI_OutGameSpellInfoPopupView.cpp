/*
 * Writes the values it is given into the spell popup's widgets and raises an event when the
 * level-up button is tapped. It makes no decisions about the spell: top level, need and
 * affordability arrive as arguments. Images share one helper that hides them without a sprite, and
 * nodes share another that switches them only on a real change. The effect nodes are matched to
 * elements by position, so their order must follow EffectElements.
 */
#include "game/ui/heroes/spells/UI_OutGameSpellInfoPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/util/ColorPalette.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_OutGameSpellInfoPopupView);

void UI_OutGameSpellInfoPopupView::OnEnable()
{
    if (_upgradeButton)
        _upgradeButton->OnClick.Subscribe(this, &UI_OutGameSpellInfoPopupView::HandleUpgrade);
    // An effect left on when the popup closed would otherwise show again on reopening, before any
    // level-up.
    for (const auto& effect : _upgradeEffectTransforms)
        Switch(effect, false);
}

void UI_OutGameSpellInfoPopupView::OnDisable()
{
    if (_upgradeButton)
        _upgradeButton->OnClick.Unsubscribe(this, &UI_OutGameSpellInfoPopupView::HandleUpgrade);
}

void UI_OutGameSpellInfoPopupView::SetImage(const Engine::Ref<Engine::UI::Image>& image, const std::string& sprite)
{
    if (!image)
        return;
    image->SetSprite(sprite);
    // An empty key, such as the one for an element without a sprite, turns the image off so that
    // no blank or outdated picture shows.
    image->SetEnabled(!sprite.empty());
}

void UI_OutGameSpellInfoPopupView::Switch(const Engine::Ref<Engine::Node>& node, bool show)
{
    // A node already in the wanted state is left alone, so repeated refreshes do not switch it
    // again.
    if (node && node->IsActiveSelf() != show)
        node->SetActive(show);
}

void UI_OutGameSpellInfoPopupView::UpdateIcon(const std::string& sprite)
{
    SetImage(_spellIconImage, sprite);
}

void UI_OutGameSpellInfoPopupView::UpdateName(const std::string& nameLocalKey)
{
    if (_nameText)
        _nameText->SetKey(nameLocalKey);
}

void UI_OutGameSpellInfoPopupView::UpdateGrade(const std::string& gradeSprite, const std::string& gradeLocalKey)
{
    SetImage(_gradeImage, gradeSprite);
    if (_gradeText)
        _gradeText->SetKey(gradeLocalKey);
}

void UI_OutGameSpellInfoPopupView::UpdateElement(const std::string& elementSprite, const std::string& elementLocalKey)
{
    SetImage(_elementIconImage, elementSprite);
    if (_elementText)
        _elementText->SetKey(elementLocalKey);
}

void UI_OutGameSpellInfoPopupView::UpdateLevel(int level)
{
    // The pattern is a wired field, so the wording can differ per popup; the default turns level 5
    // into "Lv.5".
    if (_levelText)
        _levelText->SetText(Engine::Format(_levelTextFormat, level));
}

void UI_OutGameSpellInfoPopupView::UpdateCardProgress(int cardCount, int needCount, bool isMaxLevel)
{
    if (_cardCountText) {
        _cardCountText->SetText(isMaxLevel ? std::string("MAX") : Engine::Format("{0}/{1}", cardCount, needCount));
        // With 3 cards of 10 the text reads "3/10" in the not-enough colour; with 12 of 10 it
        // reads "12/10" in white.
        _cardCountText->SetColor(
            !isMaxLevel && cardCount < needCount ? ColorPalette::NotEnoughColor : Engine::Color(1, 1, 1, 1));
    }
    if (_cardProgressSlider)
        _cardProgressSlider->SetValue(isMaxLevel || needCount < 1
                ? 1.0f
                : std::clamp(static_cast<float>(cardCount) / static_cast<float>(needCount), 0.0f, 1.0f));
}

void UI_OutGameSpellInfoPopupView::UpdateCooldown(float seconds)
{
    // The default pattern keeps one decimal, so 7.5 seconds reads "7.5s".
    if (_cooldownText)
        _cooldownText->SetText(Engine::Format(_cooldownTextFormat, seconds));
}

void UI_OutGameSpellInfoPopupView::UpdateAttack(int64_t attack)
{
    if (_attackText)
        _attackText->SetText(std::to_string(attack));
}

void UI_OutGameSpellInfoPopupView::UpdateDescription(const std::string& descKey, const std::vector<float>& descValues)
{
    if (!_descriptionText)
        return;
    _descriptionText->SetKey(descKey);
    // A description without values gets its key only and no parameters.
    if (descValues.empty())
        return;
    std::vector<std::string> parameters;
    parameters.reserve(descValues.size());
    for (const float value : descValues)
        parameters.push_back(Engine::Format("{0}", value));
    // The texts are handed over in the order of the values, so a placeholder's number is the
    // value's position in the skill's list.
    _descriptionText->SetParameter(std::move(parameters));
}

void UI_OutGameSpellInfoPopupView::UpdateUpgradeCost(int64_t cost, bool isMaxLevel)
{
    if (_upgradeCostText) {
        Engine::Node& costNode = _upgradeCostText->GetNode();
        // Active and maxed being equal means the node is in the wrong state: shown at the top
        // level, or hidden below it. Only then is it switched.
        if (costNode.IsActiveSelf() == isMaxLevel)
            costNode.SetActive(!isMaxLevel);
        // At the top level the hidden text keeps its last number, and the node for the top level
        // takes its place.
        if (!isMaxLevel)
            _upgradeCostText->SetFormattedValue(cost);
    }
    Switch(_maxText, isMaxLevel);
}

void UI_OutGameSpellInfoPopupView::UpdateUpgradeButtonState(bool canUpgrade)
{
    const std::string& sprite = canUpgrade ? _upgradeEnableSprite : _upgradeDisableSprite;
    // The button's own image goes back to the button's normal sprite after every press: that is the one to change.
    if (_upgradeButton && _upgradeButtonImage && &_upgradeButtonImage->GetNode() == &_upgradeButton->GetNode())
        _upgradeButton->SetNormalSprite(sprite);
    else if (_upgradeButtonImage)
        _upgradeButtonImage->SetSprite(sprite);
}

void UI_OutGameSpellInfoPopupView::UpdateAwakeningPoint(int points)
{
    // A step without points hides the whole panel, and the text is not rewritten until there is a
    // number to show.
    Switch(_awakeningPointPanel, points > 0);
    if (points > 0 && _awakeningPointText)
        _awakeningPointText->SetParameter(std::to_string(points));
}

void UI_OutGameSpellInfoPopupView::PlayUpgradeEffect(ESpellElement element)
{
    if (_upgradeEffectTransforms.empty())
        return;
    // All effects go off first, so that one from another element disappears and the same one
    // starts afresh when levelling twice in a row.
    for (const auto& effect : _upgradeEffectTransforms)
        Switch(effect, false);
    const auto found = std::find(EffectElements.begin(), EffectElements.end(), element);
    const auto position = static_cast<size_t>(found - EffectElements.begin());
    // Water is second in EffectElements and switches on the node at position 1. An element that is
    // not listed, or a list of nodes that is too short, leaves all effects off.
    if (found != EffectElements.end() && position < _upgradeEffectTransforms.size())
        Switch(_upgradeEffectTransforms[position], true);
}

int64_t UI_OutGameSpellInfoPopupView::GetUpgradeCurrencyAmount() const
{
    return _upgradeCostText ? _upgradeCostText->GetCurrencyAmount() : 0;
}

} // namespace Morvane::Template
