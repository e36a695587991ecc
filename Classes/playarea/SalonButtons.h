#pragma once
// The salon's backdrop and its scene buttons: the back button at the top (with the sound item
// that can be neither seen nor hit) and the paint button at the side. Both step out of the
// way while a finger works.
#include "SalonContext.h"

namespace engine {
class MenuItemImage;
}  // namespace engine

class SalonButtons {
public:
    explicit SalonButtons(const SalonContext& context) : ctx_(context) {}

    void addBackground();
    void addTopMenu(const engine::MenuCallback& backPressed);
    void addPaintButton(const engine::MenuCallback& paintPressed);

    void hide() const;
    void show() const;

private:
    const SalonContext& ctx_;
    engine::MenuItemImage* backItem_ = nullptr;
    engine::MenuItemImage* paintItem_ = nullptr;
};
