#pragma once
// Buttons. An item calls its one callback with itself when activated; groups of buttons
// share a callback and tell each other apart by tag.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(Ref* sender)>;

template <class T>
MenuCallback makeMenuCallback(T* obj, void (T::*method)(Ref*)) {
    return [obj, method](Ref* sender) { (obj->*method)(sender); };
}

class MenuItem : public Node {
public:
    MenuItem() { anchor_ = {0.5f, 0.5f}; }
    std::string className() const override { return "MenuItem"; }
    bool initWithCallback(MenuCallback callback);

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const { return boundingBox(); }

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by image nodes: normal, selected (while pressed) and disabled.
class MenuItemImage : public MenuItem {
public:
    MenuItemImage() = default;
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback);
    std::string className() const override { return "MenuItemImage"; }
    std::string imageName() const override;

    // Replaces the normal image (a sprite, say); the content size follows it.
    void setNormalImage(Ptr<Node> image);
    void setSelectedImage(Ptr<Node> image);
    void setDisabledImage(Ptr<Node> image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;
    // Opacity and colour pass to the images.
    void setOpacity(uint8_t o) override;
    void setColor(Color3B c) override;

protected:
    void updateImagesVisibility();
    void replaceImage(Ptr<Node>& slot, Ptr<Node> image);

    Ptr<Node> normal_, selectedImage_, disabled_;
};

}  // namespace engine
