/*
 * Tests one content's unlock condition against the player's progress, read through the context.
 */
#include "game/services/content/ContentUnlockConditionEvaluator.h"

#include "game/services/content/IContentUnlockContext.h"
#include "game/tables/lobby/SpecData_Content.h"

namespace Morvane::Template {

bool ContentUnlockConditionEvaluator::IsSatisfied(const ContentData& data, const IContentUnlockContext& context) const
{
    // Comes before every type: level 7 meets a level condition of 5 only after one stage try.
    if (context.StageTryCount() < 1)
        return false;
    switch (data.ContentUnlockType) {
    case EContentUnlockType::StageTry:
        return context.StageTryCount() >= data.Value;
    case EContentUnlockType::LevelUp:
        return context.PlayerLevel() >= data.Value;
    case EContentUnlockType::DifficultyClear:
        return context.HighestClearedDifficulty() >= data.Value;
    // A content without a condition type never unlocks here.
    case EContentUnlockType::None:
        break;
    }
    return false;
}

} // namespace Morvane::Template
