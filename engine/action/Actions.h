#pragma once
// Everything a game needs to build actions.

#include "engine/action/Action.h"
#include "engine/action/Composition.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
