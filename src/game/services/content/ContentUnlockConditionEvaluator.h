#pragma once

namespace Morvane::Template {

class IContentUnlockContext;
struct ContentData;

/// Whether a content's unlock condition holds. Nothing unlocks before the first counted stage try.
class ContentUnlockConditionEvaluator final {
public:
    bool IsSatisfied(const ContentData& data, const IContentUnlockContext& context) const;
};

} // namespace Morvane::Template
