/*
 * Turns the spell grade weights of a summon level into percentages and writes them into one slot
 * per grade. The level comes from the player's in-battle model, and the weights come through a
 * chance provider built over the normal, PvP and idle tables. Services are fetched once, by
 * whichever of creation or Initialize runs first, and slots get their names and colours before
 * their chances. After that, enabling the header or raising the summon level recalculates the
 * whole row.
 */
#include "game/ui/battle/UI_InGameChanceHeaderController.h"

#include "engine/base/Color.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/economy/SpellChanceProvider.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/idle/SpecData_IdleSummonChance.h"
#include "game/tables/ingame/SpecData_InGameSpellChance.h"
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"
#include "game/tables/spell/SpecData_SpellInfo.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameChanceSlotView);
REGISTER_COMPONENT(UI_InGameChanceHeaderController);

void UI_InGameChanceSlotView::Setup(const std::string& colorHex, const std::string& localKey)
{
    if (!_gradeText)
        return;
    _gradeText->SetKey(localKey);
    // A colour string that does not parse leaves the label's present colour, while the name has
    // already been set.
    if (const auto color = Engine::Color::ParseHtml(colorHex))
        _gradeText->SetColor(*color);
}

void UI_InGameChanceSlotView::UpdateChance(float chancePercent)
{
    if (_chanceText)
        _chanceText->SetText(Engine::Format("{0:F1}%", chancePercent));
}

// The text has to be set first, since the warming works on what the label then holds.
void UI_InGameChanceSlotView::WarmChance(float chancePercent)
{
    UpdateChance(chancePercent);
    if (_chanceText)
        _chanceText->WarmUnshown();
}

UI_InGameChanceHeaderController::UI_InGameChanceHeaderController() = default;
UI_InGameChanceHeaderController::~UI_InGameChanceHeaderController() = default;

void UI_InGameChanceHeaderController::OnCreate()
{
    EnsureServices();
}

void UI_InGameChanceHeaderController::EnsureServices()
{
    // The header starts hidden: the board may set it up before its own creation step has run.
    if (_chanceProvider)
        return;
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
        // An idle battle's header shows the chances of its normal summon, from the idle table.
        _chanceProvider = std::make_unique<SpellChanceProvider>(tables->GetSpecData<SpecData_InGameSpellChance>(),
            tables->GetSpecData<SpecData_PvPInGameSpellChance>(), tables->GetSpecData<SpecData_IdleSummonChance>(),
            EIdleSummonType::Normal);
    }
}

// While disabled the header hears no level changes, so the chances are recalculated each time it
// is enabled. The effect is switched off first so that it shows only after an upgrade.
void UI_InGameChanceHeaderController::OnEnable()
{
    if (_upgradeEffect)
        _upgradeEffect->SetActive(false);
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(
            this, &UI_InGameChanceHeaderController::HandleUpgradeLevelChanged);
    UpdateAllChances();
}

void UI_InGameChanceHeaderController::OnDisable()
{
    if (_userInGameModel)
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(
            this, &UI_InGameChanceHeaderController::HandleUpgradeLevelChanged);
}

void UI_InGameChanceHeaderController::Initialize()
{
    EnsureServices();
    SetupSlots();
    UpdateAllChances();
}

void UI_InGameChanceHeaderController::SetupSlots()
{
    if (!_specSpellInfo)
        return;
    // A slot without a matching grade row keeps the name and colour it has.
    for (const auto& slot : _slots)
        if (slot)
            if (const auto row = _specSpellInfo->GetSpellInfoByGrade(slot->SpellGrade()))
                slot->Setup(row->Color, row->LocalKey);
}

// Each weight is divided by the sum of all six. With weights 50, 20, 10, 0, 0, 0 the total is 80,
// so a slot of grade 2 reads weights[1] and gets 20 / 80 * 100 = 25, shown as "25.0%".
std::vector<float> UI_InGameChanceHeaderController::ChancesAt(int summonLevel) const
{
    const auto row = _chanceProvider ? _chanceProvider->GetData(summonLevel) : SpecRow<ISpellChanceData>();
    if (!row)
        return {};
    const int weights[] = { row->GradeCommon_Weight, row->GradeUnCommon_Weight, row->GradeRare_Weight,
        row->GradeEpic_Weight, row->GradeLegendary_Weight, row->GradeMythic_Weight };
    int total = 0;
    for (const int weight : weights)
        total += weight;
    // Avoids a division by zero when the row has no weights; the empty result leaves the slot
    // texts untouched.
    if (total < 1)
        return {};
    std::vector<float> chances;
    // A null slot or a grade outside 1 to 6 still adds a 0, which keeps the result aligned with
    // _slots so that callers can use one index for both.
    for (const auto& slot : _slots) {
        const auto grade = slot ? static_cast<int>(slot->SpellGrade()) : 0;
        const int weight = grade >= 1 && grade <= 6 ? weights[grade - 1] : 0;
        chances.push_back(static_cast<float>(weight) / static_cast<float>(total) * 100.0f);
    }
    return chances;
}

void UI_InGameChanceHeaderController::UpdateAllChances()
{
    if (!_userInGameModel)
        return;
    const std::vector<float> chances = ChancesAt(_userInGameModel->SpellSummonLevel());
    for (size_t i = 0; i < chances.size(); ++i)
        if (_slots[i])
            _slots[i]->UpdateChance(chances[i]);
}

void UI_InGameChanceHeaderController::WarmHigherLevels()
{
    const ISpellChanceSpec* table = _chanceProvider ? _chanceProvider->Current() : nullptr;
    if (!table || !_userInGameModel)
        return;
    // At level 3 of 5 this warms levels 4 and 5; at the highest level the loop does not run.
    for (int level = _userInGameModel->SpellSummonLevel() + 1; level <= table->GetMaxLevel(); ++level) {
        const std::vector<float> chances = ChancesAt(level);
        for (size_t i = 0; i < chances.size(); ++i)
            if (_slots[i])
                _slots[i]->WarmChance(chances[i]);
    }
    // Warming overwrites the slot texts, so the current level's chances must be written back last.
    UpdateAllChances();
}

void UI_InGameChanceHeaderController::HandleUpgradeLevelChanged(const EInGameUpgradeType& type, const int&)
{
    if (type != EInGameUpgradeType::UpgradeSummonLevel)
        return;
    UpdateAllChances();
    if (_upgradeEffect) {
        // Switching off and on again restarts the effect even if the previous upgrade left it
        // active.
        _upgradeEffect->SetActive(false);
        _upgradeEffect->SetActive(true);
    }
}

} // namespace Morvane::Template
