#pragma once
// One finger. Locations are kept in view coordinates (origin top-left, y down), as the
// platform delivers them; the director's windowLocation() gives them in window points (y up).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 viewPoint) : id_(id), view_(viewPoint), previous_(viewPoint) {}

    int getID() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return previous_; }

    void moveTo(Vec2 viewPoint) {
        previous_ = view_;
        view_ = viewPoint;
    }

private:
    int id_;
    Vec2 view_, previous_;
};

}  // namespace engine
