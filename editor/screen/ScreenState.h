// The screen's own display state.
#pragma once

#include <cstdint>

#include "core/PerChannel.h"
#include "platform/Text.h"

extern PerChannel<int32_t> levelBar;
extern PerChannel<Text> channelLabel;
