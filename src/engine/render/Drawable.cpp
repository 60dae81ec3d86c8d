#include "engine/render/Drawable.h"

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

Drawable::~Drawable()
{
    Detach();
}

void Drawable::Attach(Renderer& renderer)
{
    Detach();
    _list = renderer._list;
    _list->Add(*this);
}

void Drawable::Detach()
{
    if (!_list)
        return;
    _list->Remove(*this);
    _list.reset();
}

void Drawable::SetLayer(int layer)
{
    if (layer == _layer)
        return;
    _layer = layer;
    ++Detail::DrawOrderGeneration();
}

void Drawable::SetOrder(int order)
{
    if (order == _order)
        return;
    _order = order;
    ++Detail::DrawOrderGeneration();
}

void Drawable::SetSortingGroup(const SortingGroup& group)
{
    _group = group._state;
    ++Detail::DrawOrderGeneration();
}

void Drawable::ClearSortingGroup()
{
    _group.reset();
    ++Detail::DrawOrderGeneration();
}

} // namespace Engine
