/*
 * Resolves a prefix and a suffix index to table rows and has the two text widgets draw or hide
 * them. The panel is either in local mode, where the indices come from the display index reader on
 * every redraw, or in other-player mode, where they come from stored fields. Setters switch the
 * mode and end in `Redraw`, which draws both texts and then lays out the panel. Public calls may
 * arrive before the first enable, so the paths that need services go through `EnsureInit` first.
 */
#include "game/ui/lobby/profile/UI_ProfileAffixPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/lobby/profile/UI_ProfileAffixText.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileAffixPanel);

// Runs its body once. The flag is set up front, so a service that is absent on this first call is
// not looked up again later.
void UI_ProfileAffixPanel::EnsureInit()
{
    if (_initialized)
        return;
    _initialized = true;
    auto& services = GlobalServiceLocator::Instance();
    const auto userData = services.Get<UserDataManager>();
    // The reader is created even without user data; it then holds an empty model and answers 0, so
    // `Redraw` can use `_myIndex` unchecked after `EnsureInit`.
    _myIndex.emplace(userData ? userData->UserProfileModel() : Engine::Ref<UserProfileModel> {},
        EventHub::Instance()->GetEvent<TimeEventChannel>());
    if (const auto tables = services.Get<ISpecDataService>())
        _specProfile = tables->GetSpecData<SpecData_UserProfile>();
}

void UI_ProfileAffixPanel::OnEnable()
{
    EnsureInit();
    if (_myIndex->Model())
        _myIndex->Model()->OnEquippedChanged.Subscribe(this, &UI_ProfileAffixPanel::HandleEquippedChanged);
    Redraw();
}

void UI_ProfileAffixPanel::OnDisable()
{
    if (_myIndex && _myIndex->Model())
        _myIndex->Model()->OnEquippedChanged.Unsubscribe(this, &UI_ProfileAffixPanel::HandleEquippedChanged);
}

void UI_ProfileAffixPanel::HandleEquippedChanged(const EProfileType& type)
{
    // Another player's affixes do not depend on the local equipment, and other item types are not
    // drawn here.
    if (_isMine && (type == EProfileType::Prefix || type == EProfileType::Suffix))
        Redraw();
}

// An index of zero or below counts as nothing chosen and becomes the type's default row, or 0 when
// the table or that row is absent. A positive index passes through without a check that its row
// exists.
int UI_ProfileAffixPanel::OrDefault(EProfileType type, int index) const
{
    if (index > 0)
        return index;
    const auto row = _specProfile ? _specProfile->GetDefaultByType(type) : SpecRow<UserProfileData> {};
    return row ? row->ProfileIndex : 0;
}

void UI_ProfileAffixPanel::UseMine()
{
    _isMine = true;
    Redraw();
}

void UI_ProfileAffixPanel::SetOther(int prefixIndex, int suffixIndex)
{
    EnsureInit();
    SetOtherRaw(OrDefault(EProfileType::Prefix, prefixIndex), OrDefault(EProfileType::Suffix, suffixIndex));
}

// Takes the indices as they are, so 0 hides the text here, while `SetOther` would turn it into the
// default. `Clear` relies on this.
void UI_ProfileAffixPanel::SetOtherRaw(int prefixIndex, int suffixIndex)
{
    _isMine = false;
    _otherPrefixIndex = prefixIndex;
    _otherSuffixIndex = suffixIndex;
    Redraw();
}

// The preview is not stored: neither the mode nor the saved indices change, so the next `Redraw`
// replaces it. An index of 0 hides the text rather than showing the default.
bool UI_ProfileAffixPanel::TrySetPreview(EProfileType type, int profileIndex)
{
    if (type != EProfileType::Prefix && type != EProfileType::Suffix)
        return false;
    EnsureInit();
    Draw(type == EProfileType::Prefix ? _prefixText : _suffixText, profileIndex);
    RebuildLayout();
    return true;
}

void UI_ProfileAffixPanel::Redraw()
{
    EnsureInit();
    const int prefix
        = _isMine ? OrDefault(EProfileType::Prefix, _myIndex->Get(EProfileType::Prefix)) : _otherPrefixIndex;
    const int suffix
        = _isMine ? OrDefault(EProfileType::Suffix, _myIndex->Get(EProfileType::Suffix)) : _otherSuffixIndex;
    Draw(_prefixText, prefix);
    Draw(_suffixText, suffix);
    RebuildLayout();
}

void UI_ProfileAffixPanel::Draw(const Engine::Ref<UI_ProfileAffixText>& text, int index)
{
    if (!text)
        return;
    // Three cases end in a hidden text: an index that is not positive, an index with no row, and a
    // row that stands for the empty option.
    const auto row = _specProfile && index > 0 ? _specProfile->GetByProfileIndex(index) : SpecRow<UserProfileData> {};
    if (row && !SpecData_UserProfile::IsEmptyOption(*row))
        text->Apply(*row);
    else
        text->Hide();
}

void UI_ProfileAffixPanel::RebuildLayout()
{
    // Layout is skipped while the node is inactive; `OnEnable` redraws and so reaches this again.
    if (!GetNode().IsActiveInHierarchy())
        return;
    // The panel is laid out at once so that its own size is up to date, and the parent is then
    // marked to arrange itself around that size.
    if (const auto rect = GetComponent<Engine::UI::RectTransform>())
        Engine::UI::RebuildLayoutImmediate(*rect);
    if (const auto parent = GetNode().Parent())
        if (const auto parentRect = parent->GetComponent<Engine::UI::RectTransform>())
            parentRect->MarkLayoutDirty();
}

} // namespace Morvane::Template
