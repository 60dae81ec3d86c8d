/*
 * Maps a skill to its slot in the user's model by entity index, hero index and skill index, all
 * taken once at construction. The constructor also settles whether the store is enabled, and the
 * other methods check that flag and the model before they touch anything.
 */
#include "game/battle/skills/families/IdleSkillStateStore.h"

#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/skills/SkillContext.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"

namespace Morvane::Template {

IdleSkillStateStore::IdleSkillStateStore(const SkillContext& context, Lockstep::EntityHandle ownerEntity)
    : _entityIdx(ownerEntity.Index)
    , _heroIdx(context.OwnerHeroBaseIdx)
    , _skillIndex(context.SkillIndex)
    , _isRestore(context.IsRejoinRestore)
{
    if (const auto user = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _model = user->UserInGameModel();
    _isEnabled
        = IdleMatchSession::IsActive() && !ownerEntity.IsNull() && InGameRewardCommandSender::IsUserOwned(context);
}

// Needs the restore flag as well, which `Save` does not. A skill activated outside a restore thus
// starts from 0 even if the model still holds a value.
int IdleSkillStateStore::Load() const
{
    if (!_isEnabled || !_isRestore || !_model)
        return 0;
    return _model->GetHeroSkillEnhanceLevel(_entityIdx, _heroIdx, _skillIndex);
}

void IdleSkillStateStore::Save(int value) const
{
    if (_isEnabled && _model)
        _model->SetHeroSkillEnhanceLevel(_entityIdx, _heroIdx, _skillIndex, value, false);
}

// Keyed by the entity alone, so the skills of one entity share this mark.
bool IdleSkillStateStore::IsRangeScaled() const
{
    return _isEnabled && _model && _model->IsHeroSkillRangeScaled(_entityIdx);
}

void IdleSkillStateStore::MarkRangeScaled() const
{
    if (_isEnabled && _model)
        _model->SetHeroSkillRangeScaled(_entityIdx);
}

} // namespace Morvane::Template
