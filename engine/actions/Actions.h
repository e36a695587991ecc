#pragma once
// Everything a scene needs to animate its nodes.
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
