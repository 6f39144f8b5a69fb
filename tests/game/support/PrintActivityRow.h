#pragma once
// Names a row of the activity table in test output ("cleaning"), for tests parameterised by the rows.

#include <ostream>

#include "activities/ActivityTable.h"

inline void PrintTo(const ActivityRow& row, std::ostream* out) { *out << row.name; }
