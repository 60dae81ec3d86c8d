/*
 * Shows one hero's progress and turns a tap into a summon request or a toggle of its material
 * panel. The owner pushes data in through Setup and hears back through two events that carry the
 * current hero index. The panel's cells are pooled objects spawned one after another by
 * RebuildMaterials, where a generation counter tells an older rebuild that a newer one has taken
 * over. Closing the panel, also by disabling the slot, hands the cells collected so far back to
 * the pool.
 */
#include "game/ui/battle/UI_HeroPreviewSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/StayOnScreen.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/ui/battle/UI_HeroPreviewMaterialSlotView.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_HeroPreviewSlotView);

void UI_HeroPreviewSlotView::OnCreate()
{
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    _poolService = services.Get<IPoolService>();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
    }
    if (_materialPanel) {
        // Captured before PlaceMaterialPanel moves the panel, so each opening starts from the
        // template's placement and not from the last result. Without a RectTransform it stays
        // empty and the panel is not moved.
        if (const auto panel = _materialPanel->GetComponent<Engine::UI::RectTransform>())
            _panelRest = PanelPlacement { panel->AnchorMin(), panel->Pivot(), panel->AnchoredPosition() };
        _materialPanel->SetActive(false);
    }
}

void UI_HeroPreviewSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->Clicked().Subscribe(this, &UI_HeroPreviewSlotView::HandleClick);
}

void UI_HeroPreviewSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->Clicked().Unsubscribe(this, &UI_HeroPreviewSlotView::HandleClick);
    // Raises the toggle event if the panel was open, so the owner withdraws the recipe of a slot
    // that disappears.
    CloseMaterialPanel();
    KillEnterTween();
    // The tween may have been stopped part-way, say at 1.15, so the scale is put back by hand.
    GetNode().SetLocalScale(glm::vec3(1));
}

void UI_HeroPreviewSlotView::Setup(int heroIndex, const std::string& heroSprite, int percent, bool isReady,
    const std::vector<SpellMaterialInfo>& materials)
{
    // The panel of a hero that leaves this slot closes under that hero's index, so that its recipe is withdrawn.
    const bool heroChanged = heroIndex != _heroIndex;
    if (heroChanged)
        CloseMaterialPanel();
    _heroIndex = heroIndex;
    if (_heroIcon)
        _heroIcon->SetSprite(heroSprite);
    _materials = materials;
    UpdateProgress(percent, isReady);
    // A panel still open here belongs to the same hero, as a change of hero closed it above; its
    // cells are rebuilt to show the new counts.
    if (_isPanelOpen && !heroChanged)
        RebuildMaterials().Forget();
}

void UI_HeroPreviewSlotView::UpdateProgress(int percent, bool isReady)
{
    _isReady = isReady;
    if (_progressText) {
        // A ready hero shows the ready mark in place of the number, and `percent` then goes
        // unused.
        _progressText->GetNode().SetActive(!isReady);
        if (!isReady)
            _progressText->SetText(Engine::Format("{0}%", percent));
    }
    if (_readyText)
        _readyText->SetActive(isReady);
    if (_heroIcon)
        _heroIcon->SetColor(isReady ? Engine::Color::White() : _dimColor);
    if (_readyEffect)
        _readyEffect->SetActive(isReady);
    if (_notReadyEffect)
        _notReadyEffect->SetActive(!isReady);
}

void UI_HeroPreviewSlotView::KillEnterTween()
{
    if (_enterTween && _enterTween->IsActive())
        _enterTween->Kill(false);
    _enterTween.Reset();
}

void UI_HeroPreviewSlotView::PlayEnterEffect()
{
    KillEnterTween();
    // The yoyo returns to the scale it started from, so starting from a half-finished one would
    // leave the slot at the wrong size. With the defaults it grows to 1.3 in 0.15 seconds and
    // shrinks back in another 0.15.
    GetNode().SetLocalScale(glm::vec3(1));
    _enterTween = Engine::Tweens::Scale(GetNode(), _enterEffectScale, _enterEffectDuration);
    _enterTween->SetEase(Engine::Ease::OutQuad).SetLoops(2, Engine::LoopType::Yoyo).SetLink(GetNode());
}

void UI_HeroPreviewSlotView::HandleClick()
{
    if (_isReady)
        OnSummonRequested.Raise(_heroIndex);
    else
        ToggleMaterialPanel();
}

void UI_HeroPreviewSlotView::ToggleMaterialPanel()
{
    if (_isPanelOpen)
        CloseMaterialPanel();
    else
        OpenMaterialPanel().Forget();
}

Engine::Task<> UI_HeroPreviewSlotView::OpenMaterialPanel()
{
    // Set ahead of the event and the await, so that a tap while cells are still spawning closes
    // the panel instead of opening it a second time.
    _isPanelOpen = true;
    if (_materialPanel) {
        PlaceMaterialPanel();
        _materialPanel->SetActive(true);
    }
    // Raised before the cells are spawned, so the owner closes the other panels and shows the
    // recipe without waiting for the pool.
    OnMaterialPanelToggled.Raise(_heroIndex, true);
    co_await RebuildMaterials();
}

void UI_HeroPreviewSlotView::PlaceMaterialPanel()
{
    const auto panel = _materialPanel ? _materialPanel->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const auto slot = GetNode().GetComponent<Engine::UI::RectTransform>();
    const Engine::Ref<Engine::Node> stripNode = GetNode().Parent();
    const auto strip = stripNode ? stripNode->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!panel || !slot || !strip || !_panelRest)
        return;
    PanelPlacement place = *_panelRest;
    // A parent taller than it is wide is taken for a column; a wide or square one keeps the
    // template's placement.
    if (strip->Size().y > strip->Size().x) {
        const Engine::ScreenLayout screen = Engine::UI::Canvas::Screen();
        // The slot's centre is compared with the middle of the viewport. For a viewport starting
        // at 100 and 800 wide the middle is 500: a slot at 300 opens to the right, one at 500 or
        // beyond to the left.
        const bool towardsRight = slot->ScreenRect().Center().x
            < static_cast<float>(screen.viewportX) + static_cast<float>(screen.viewportWidth) * 0.5f;
        // The template's vertical offset is reused as the sideways gap, its sign now given by the
        // side: a rest position of (0, 10) becomes (10, 0) to the right and (-10, 0) to the left.
        const float gap = std::abs(_panelRest->position.y);
        // Towards the right, the panel's lower left corner meets the slot's upper right one;
        // towards the left this is mirrored.
        place.anchor = { towardsRight ? 1.0f : 0.0f, 1.0f };
        place.pivot = { towardsRight ? 0.0f : 1.0f, 0.0f };
        place.position = { towardsRight ? gap : -gap, 0.0f };
    }
    // The panel keeps itself on the screen by a sideways shift of its own, laid over the placement.
    const auto stay = _materialPanel->GetComponent<Engine::UI::StayOnScreen>();
    // Added back below, because writing the bare placement would wipe the shift out.
    const float shift = stay ? stay->Shift() : 0.0f;
    panel->SetAnchorMin(place.anchor);
    panel->SetAnchorMax(place.anchor);
    panel->SetPivot(place.pivot);
    panel->SetAnchoredPosition(place.position + glm::vec2(shift, 0));
}

void UI_HeroPreviewSlotView::CloseMaterialPanel()
{
    if (!_isPanelOpen)
        return;
    // Cleared before the event goes out, so that a handler closing the panel again returns at the
    // check above and nothing is raised twice.
    _isPanelOpen = false;
    if (_materialPanel)
        _materialPanel->SetActive(false);
    ReleaseMaterialSlots();
    OnMaterialPanelToggled.Raise(_heroIndex, false);
}

const std::string& UI_HeroPreviewSlotView::GetMaterialSlotPoolKey()
{
    if (_materialSlotPoolKey.empty())
        _materialSlotPoolKey = _materialSlotPrefab.Name();
    return _materialSlotPoolKey;
}

Engine::Task<> UI_HeroPreviewSlotView::RebuildMaterials()
{
    // Each call takes a new number and compares it after every spawn that yields a copy. If call 2
    // starts while call 1 is waiting, call 1 finds 2 in the counter, gives its late copy back and
    // stops, so cells of two lists do not mix.
    const int generation = ++_rebuildGeneration;
    ReleaseMaterialSlots();
    const auto prefab = _materialSlotPrefab.Get();
    if (!prefab || !_poolService)
        co_return;
    const Engine::CancellationToken token = DestroyToken();
    // A copy: a newer rebuild may replace the list while a spawn is awaited.
    const std::vector<SpellMaterialInfo> materials = _materials;
    for (const SpellMaterialInfo& material : materials) {
        if (token.IsCancellationRequested())
            co_return;
        const Engine::Ref<Engine::Node> copy
            = co_await _poolService->SpawnAsync(GetMaterialSlotPoolKey(), prefab, _materialContainer);
        if (!copy)
            continue;
        if (generation != _rebuildGeneration) {
            _poolService->Release(GetMaterialSlotPoolKey(), copy);
            co_return;
        }
        const SpecRow<SpellData> spell
            = _specSpell ? _specSpell->GetSpellData(material.SpellIndex) : SpecRow<SpellData>();
        const SpecRow<SpellInfoData> grade
            = _specSpellInfo ? _specSpellInfo->GetSpellInfoByGrade(material.Grade) : SpecRow<SpellInfoData>();
        // A missing table row gives an empty key, which the cell skips; the counts are written all
        // the same.
        if (const auto view = copy->GetComponent<UI_HeroPreviewMaterialSlotView>())
            view->Setup(spell ? spell->IconKey : std::string(), grade ? grade->SpellSpriteKey : std::string(),
                material.OwnedCount, material.RequiredCount);
        // Listed only after the generation check, so a copy is released either there or by
        // ReleaseMaterialSlots, not by both.
        _materialSlotObjects.push_back(copy);
    }
}

void UI_HeroPreviewSlotView::ReleaseMaterialSlots()
{
    if (!_poolService || !_materialSlotPrefab.Get())
        return;
    for (const auto& slot : _materialSlotObjects)
        if (slot)
            _poolService->Release(GetMaterialSlotPoolKey(), slot);
    // Emptied so that a rebuild or close that follows does not release the same objects again.
    _materialSlotObjects.clear();
}

} // namespace Morvane::Template
