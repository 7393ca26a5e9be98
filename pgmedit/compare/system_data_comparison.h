#pragma once
#include <prolarch/dao/database.h>
#include <prolarch/dao/value.h>

// The system settings of the two nodes of the comparison work file side by side: one row of
// "Temp_Nodes" ("Difference", "A", "B") for each setting whose stored values differ.
namespace pgmedit {

// "Yes" when the value is true (any non-zero number), "No" when it is false or Null.
const char* YesNO(const prolarch::dao::Value& inA);

// Creates "Temp_Nodes" in the work file (node A as node 1, node B as node 2, freshly made from the
// template) and writes the differing settings in their fixed order. `openDbVersion` is database
// A's remembered schema version (0 for the latest): older versions leave out the settings they
// lack. A database failure before the last group of settings (from "Dayight Savings Time" on)
// raises DaoError, with the rows written so far kept; within that group a failing step is skipped.
void CompareSystemData(prolarch::dao::Database& workFile, double openDbVersion);

}  // namespace pgmedit
