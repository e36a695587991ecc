/*
 * Implements a button's callback and the swapping of its images. MenuItemImage keeps up to three
 * image nodes as children and shows one at a time. Each change of image, press state or enabled
 * state ends in updateImagesVisibility, which picks the visible one again from the current flags.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

bool MenuItem::initWithCallback(MenuCallback callback) {
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<Ref> keep(this);  // the callback may remove the item or replace the scene
    // Runs a copy, since the callback may call setCallback on this item and so replace the
    // function that is still executing.
    MenuCallback cb = callback_;
    cb(this);
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         MenuCallback callback) {
    return create(normal, selected, "", std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, MenuCallback callback) {
    Ptr<MenuItemImage> item(new MenuItemImage());
    item->initWithCallback(std::move(callback));
    item->setNormalImage(Sprite::create(normal));
    if (!selected.empty()) item->setSelectedImage(Sprite::create(selected));
    if (!disabled.empty()) item->setDisabledImage(Sprite::create(disabled));
    return item;
}

std::string MenuItemImage::imageName() const { return normal_ ? normal_->imageName() : std::string(); }

void MenuItemImage::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
    // Setting the same node again must stop here, or it would be removed with cleanup, losing its
    // actions and timers.
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (slot) {
        // With its anchor and position at zero, the image's lower-left corner meets the item's
        // origin, so image and content rectangle line up. The image must not have a parent yet,
        // because addChild ignores a node that has one.
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot.get());
    }
    updateImagesVisibility();
}

void MenuItemImage::setNormalImage(Ptr<Node> image) {
    replaceImage(normal_, std::move(image));
    // Menu hit-tests against the content size, so the normal image defines the touch area even
    // while another image is shown. Clearing the image keeps the previous size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(Ptr<Node> image) { replaceImage(selectedImage_, std::move(image)); }

void MenuItemImage::setDisabledImage(Ptr<Node> image) { replaceImage(disabled_, std::move(image)); }

void MenuItemImage::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it, even
    // while pressed. The selected image appears only on an enabled item.
    Node* shown = normal_.get();
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_.get();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

void MenuItemImage::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setOpacity(o);
}

void MenuItemImage::setColor(Color3B c) {
    Node::setColor(c);
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setColor(c);
}

}  // namespace engine
