/*
 * Keeps the global registry in a function-local static, constructed on first use.
 */
#include "game/core/patterns/GlobalServiceLocator.h"

namespace Morvane::Template {

GlobalServiceLocator& GlobalServiceLocator::Instance()
{
    static GlobalServiceLocator instance;
    return instance;
}

} // namespace Morvane::Template
