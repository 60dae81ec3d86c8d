/*
 * Feeds two image spawners and a level label from one of two sources: the local player's display
 * indices, or the indices handed to SetOther. Setup and SetOther pick the source through
 * _isExternal, and Redraw reads that flag to give both spawners their index. While enabled, the
 * slot also listens to the profile model and redraws just the part whose type changed.
 */
#include "game/ui/lobby/profile/UI_ProfileInfoSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/ui/lobby/profile/ProfileDisplayIndexReader.h"
#include "game/ui/lobby/profile/UI_ProfileImageSpawner.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ProfileInfoSlot);

void UI_ProfileInfoSlot::EnsureInit()
{
    if (_initialized)
        return;
    // Set before the lookups, so they run once and the refs are kept; a model that was not found
    // stays null, which the checks on _userProfileModel allow for.
    _initialized = true;
    if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userProfileModel = userData->UserProfileModel();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
}

void UI_ProfileInfoSlot::OnEnable()
{
    EnsureInit();
    if (_userProfileModel)
        _userProfileModel->OnEquippedChanged.Subscribe(this, &UI_ProfileInfoSlot::HandleEquippedChanged);
    // Events are missed while the slot is disabled, so a full redraw on enabling catches up with
    // them.
    Redraw();
}

void UI_ProfileInfoSlot::OnDisable()
{
    if (_userProfileModel)
        _userProfileModel->OnEquippedChanged.Unsubscribe(this, &UI_ProfileInfoSlot::HandleEquippedChanged);
}

int UI_ProfileInfoSlot::DisplayIndex(EProfileType type) const
{
    return ProfileDisplayIndexReader(_userProfileModel, _timeEventChannel).Get(type);
}

void UI_ProfileInfoSlot::Setup(int level)
{
    EnsureInit();
    _isExternal = false;
    SetLevel(level);
    Redraw();
}

void UI_ProfileInfoSlot::SetLevel(int level)
{
    if (_levelText)
        _levelText->SetText(std::to_string(level));
}

void UI_ProfileInfoSlot::SetOther(int profileIndex, int frameIndex, int level)
{
    EnsureInit();
    _isExternal = true;
    _externalProfileIndex = profileIndex;
    _externalFrameIndex = frameIndex;
    SetLevel(level);
    Redraw();
}

void UI_ProfileInfoSlot::SetPreview(EProfileType type, int profileIndex)
{
    if (type == EProfileType::Profile && _profileSpawner)
        _profileSpawner->SetProfile(profileIndex);
    else if (type == EProfileType::Frame && _frameSpawner)
        _frameSpawner->SetProfile(profileIndex);
}

void UI_ProfileInfoSlot::Redraw()
{
    if (_profileSpawner)
        _profileSpawner->SetProfile(_isExternal ? _externalProfileIndex : DisplayIndex(EProfileType::Profile));
    if (_frameSpawner)
        _frameSpawner->SetProfile(_isExternal ? _externalFrameIndex : DisplayIndex(EProfileType::Frame));
}

void UI_ProfileInfoSlot::HandleEquippedChanged(const EProfileType& type)
{
    // The subscription stays in place while another player is shown, so this check keeps the local
    // player's changes out, and Setup can switch back without subscribing again.
    if (_isExternal)
        return;
    if (type == EProfileType::Profile && _profileSpawner)
        _profileSpawner->SetProfile(DisplayIndex(EProfileType::Profile));
    else if (type == EProfileType::Frame && _frameSpawner)
        _frameSpawner->SetProfile(DisplayIndex(EProfileType::Frame));
}

} // namespace Morvane::Template
