/*
 * Keeps services in one map and their scope names in another, both keyed by registered type, so
 * dropping a scope means finding its tags and erasing those types from both.
 */
#include "game/core/patterns/ServiceLocatorBase.h"

namespace Morvane::Template {

void ServiceLocatorBase::Store(std::type_index type, Entry entry)
{
    _services.insert_or_assign(type, std::move(entry));
    // Only an open scope writes a tag: registering again outside one keeps the tag of an earlier scoped registration.
    if (_currentScope)
        _scopes.insert_or_assign(type, *_currentScope);
}

bool ServiceLocatorBase::Remove(std::type_index type)
{
    // A tag left behind would attach to a later registration made outside a scope, and ClearScope
    // would then drop it.
    _scopes.erase(type);
    return _services.erase(type) > 0;
}

const ServiceLocatorBase::Entry* ServiceLocatorBase::Find(std::type_index type) const
{
    const auto found = _services.find(type);
    return found == _services.end() ? nullptr : &found->second;
}

void ServiceLocatorBase::BeginScope(std::string scope)
{
    _currentScope = std::move(scope);
}

void ServiceLocatorBase::EndScope()
{
    _currentScope.reset();
}

void ServiceLocatorBase::ClearScope(std::string_view scope)
{
    // Types are collected first because erasing from _scopes inside the range-for would invalidate
    // its iterator.
    _scopeRemoveBuffer.clear();
    for (const auto& [type, tag] : _scopes)
        if (tag == scope)
            _scopeRemoveBuffer.push_back(type);
    for (const std::type_index type : _scopeRemoveBuffer) {
        _services.erase(type);
        _scopes.erase(type);
    }
}

void ServiceLocatorBase::Clear()
{
    _services.clear();
    _scopes.clear();
}

} // namespace Morvane::Template
