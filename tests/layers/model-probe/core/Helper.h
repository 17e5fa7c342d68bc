#pragma once

#include "plants/PlantShopUI.h"
