#pragma once
// The salon play area: one implementation behind the four character variants.
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class playarea_charcater1 {
public:
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character2 {
public:
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character3 {
public:
    static engine::Ptr<engine::Scene> scene();
};

class playarea_character4 {
public:
    static engine::Ptr<engine::Scene> scene();
};
