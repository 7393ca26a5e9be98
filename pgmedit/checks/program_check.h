#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>

#include "checks/association_pass.h"
#include "checks/check_display.h"

namespace pgmedit::checks {

struct CheckOutcome {
  int32_t errorCount = 0;
  // The steps that failed, in order; a check with any is incomplete and its count means nothing.
  std::vector<std::string> failedSteps;
  bool Complete() const { return failedSteps.empty(); }
};

// The result box's text: the number of errors found, or that the check is incomplete and which
// steps failed.
std::string ResultCaption(const CheckOutcome& outcome);

// The program check of one node: empties the check tables, reads the node's day/night zones,
// turns its equations into Associations rows, runs the check chain, counts the errors and shows
// the result on `display`. Every failure is recorded and the run goes on with the next step;
// all of its writes are one transaction.
CheckOutcome RunChecks(prolarch::dao::Database& db, int32_t site, int16_t node, const CbeParser& parse,
                       CheckDisplay& display);

}  // namespace pgmedit::checks
