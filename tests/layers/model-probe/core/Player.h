#pragma once

// A model that reaches a view through another header: the probe must name the whole chain.
#include "core/Helper.h"
