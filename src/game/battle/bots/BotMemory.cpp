/*
 * Keeps at most one pending upgrade command per upgrade type. Setting starts an entry or raises
 * its target, refreshing moves its frame and observed level together, and looking up copies it
 * out.
 */
#include "game/battle/bots/BotMemory.h"

namespace Morvane::Template {

void BotMemory::SetPendingUpgradeIssue(EInGameUpgradeType type, int newLevel, int issueFrame, int observedLevel)
{
    const auto found = _pendingUpgradeIssues.find(type);
    if (found != _pendingUpgradeIssues.end()) {
        found->second.NewLevel = newLevel;
        return;
    }
    _pendingUpgradeIssues[type] = PendingUpgradeIssue { newLevel, issueFrame, observedLevel };
}

bool BotMemory::TryGetPendingUpgradeIssue(
    EInGameUpgradeType type, int& newLevel, int& issueFrame, int& observedLevel) const
{
    const auto found = _pendingUpgradeIssues.find(type);
    // A default entry stands in for a missing one, so the three outputs are overwritten either way
    // and the return value alone tells a missing entry from one holding zeros.
    const PendingUpgradeIssue issue = found == _pendingUpgradeIssues.end() ? PendingUpgradeIssue {} : found->second;
    newLevel = issue.NewLevel;
    issueFrame = issue.IssueFrameNumber;
    observedLevel = issue.ObservedFrameLevel;
    return found != _pendingUpgradeIssues.end();
}

void BotMemory::RefreshPendingUpgradeBaseline(EInGameUpgradeType type, int frame, int observedLevel)
{
    const auto found = _pendingUpgradeIssues.find(type);
    if (found == _pendingUpgradeIssues.end())
        return;
    found->second.IssueFrameNumber = frame;
    found->second.ObservedFrameLevel = observedLevel;
}

} // namespace Morvane::Template
