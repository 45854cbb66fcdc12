// A header of the block protocol that includes the driver, which is above it.
#pragma once
#include "driver/blocks.h"
