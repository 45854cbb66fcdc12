// Former place of this header, kept only while src/driver includes it here;
// the header is engine/store/status.h.
#pragma once

#include "engine/store/status.h"
