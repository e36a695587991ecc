#pragma once
// Menu constructors that take items as arguments read them up to the first null, as the
// old variadic C lists ended with a null.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/MenuItem.h"

template <class... Items>
std::vector<engine::Ptr<engine::MenuItem>> itemsUpToFirstNull(engine::Ptr<engine::MenuItem> first, Items... rest) {
    std::vector<engine::Ptr<engine::MenuItem>> items;
    bool ended = false;
    auto collect = [&](engine::Ptr<engine::MenuItem> item) {
        if (!item) ended = true;
        if (!ended) items.push_back(item);
    };
    collect(first);
    (collect(engine::Ptr<engine::MenuItem>(rest)), ...);
    return items;
}
