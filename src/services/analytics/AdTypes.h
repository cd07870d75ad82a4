#pragma once

// The ad types and the SDK's record of one ad, as the analytics events carry them.
#include "config/AdType.h"
#include "platform/ads/AdTypes.h"
