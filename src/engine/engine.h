#pragma once

// Gathers the headers of the engine's interface in one include.

#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/hand_off.h"
#include "engine/labour_cost.h"
#include "engine/parameters.h"
#include "engine/period_confirmation.h"
#include "engine/recalculation.h"
#include "engine/records.h"
#include "engine/simulation.h"
#include "engine/types.h"
