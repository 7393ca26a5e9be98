#include "checks/program_check.h"

#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>

#include <array>
#include <exception>
#include <optional>

#include "checks/check_chain.h"
#include "session/check_results.h"
#include "session/node_rows.h"

namespace pgmedit::checks {
namespace {

namespace dao = prolarch::dao;

struct DetectorZones {
  int16_t high = 0;
  int16_t low = 0;
};

struct ChainValues {
  int32_t site;
  int16_t node;
  DetectorZones zones;

  dao::Value Of(ChainValue value) const {
    switch (value) {
      case ChainValue::Site: return site;
      case ChainValue::Node: return node;
      case ChainValue::Zero: return int16_t{0};
      case ChainValue::ZoneKind: return int16_t{3};
      case ChainValue::HighZone: return zones.high;
      case ChainValue::LowZone: return zones.low;
    }
    return {};
  }
};

class Run {
public:
  static constexpr int32_t kNamedBrokenPoints = 3;

  Run(dao::Database& db, int32_t site, int16_t node, CheckDisplay& display)
      : db_(db), values_{site, node, {}}, display_(display) {}

  // Runs `body`; a failure in it is recorded under `step` and the run goes on.
  template <typename Body>
  void Attempt(std::string_view step, Body&& body) {
    try {
      body();
    } catch (const std::exception&) {
      Fail(step);
    }
  }

  void Fail(std::string_view step) { outcome_.failedSteps.emplace_back(step); }

  void ShowStep(const ChainStep& step) {
    if (step.progress) display_.SetProgress(*step.progress);
    if (step.action) {
      display_.SetAction(std::string(*step.action));
      display_.Yield();
    }
  }

  // No row (a node without system data) leaves both zones 0; an empty value is no zone.
  void ReadDetectorZones() {
    Attempt("QX7391 System Data", [&] {
      auto row = OpenNodeRows(db_, "QX7391 System Data", {values_.site, values_.node});
      if (row.Eof()) return;
      for (auto [column, zone] : {std::pair{"High Detector Zone", &values_.zones.high},
                                  std::pair{"Low Detector Zone", &values_.zones.low}}) {
        const auto value = row.Field(column);
        if (!value.IsNull()) *zone = value.AsInt16();
      }
    });
  }

  // Sets each parameter on its own, so a position the query does not declare fails alone and the
  // query still runs. Returns the rows the query affected.
  int32_t RunQuery(const ChainStep& step) {
    bool failed = false;
    int32_t affected = 0;
    try {
      auto query = db_.QueryDefByName(step.query);
      for (size_t position = 0; position < step.parameters.size(); ++position) {
        try {
          query.SetParameter(static_cast<int32_t>(position), values_.Of(step.parameters[position]));
        } catch (const std::exception&) {
          failed = true;
        }
      }
      affected = query.Execute();
    } catch (const std::exception&) {
      failed = true;
    }
    if (failed) Fail(step.query);
    return affected;
  }

  void CountNodeErrors() {
    Attempt("Error Count", [&] {
      outcome_.errorCount = OpenNodeRows(db_, "DaErrors", {values_.site, values_.node}).RecordCount();
    });
  }

  // Everything the run writes, from emptying the check tables to the last query.
  void WriteResults(const CbeParser& parse) {
    Attempt("ClearCheckResults", [&] { ClearCheckResults(db_); });
    display_.SetProgress(2);
    display_.SetAction("Processing CBE Equations");
    display_.Yield();

    ReadDetectorZones();
    PassRecordsets open;
    // The result names the first points that break the rules of their columns, and counts the rest.
    int32_t brokenPoints = 0;
    if (RunAssociationPass(
            db_, values_.site, values_.node, parse, open, [&](int32_t percent) { display_.SetProgress(percent); },
            [&](const std::string& point) {
              if (++brokenPoints <= kNamedBrokenPoints) Fail(point);
            }) == PassResult::Failed)
      Fail("Processing CBE Equations");
    if (brokenPoints > kNamedBrokenPoints)
      Fail(std::to_string(brokenPoints - kNamedBrokenPoints) + " more points that break the column rules");
    display_.SetProgress(20);

    const auto chain = CheckChain();
    for (const auto& step : chain.first(chain.size() - 1)) {
      ShowStep(step);
      if (step.closesPassRecordsets) open.points.reset();
      RunQuery(step);
    }
    CountNodeErrors();
    const int32_t annunciatorErrors = RunQuery(chain.back());
    outcome_.errorCount += annunciatorErrors;
  }

  CheckOutcome Go(const CbeParser& parse) {
    display_.SetBusyPointer(true);
    display_.SetProgress(0);
    display_.ShowStatusBox(true);
    display_.Yield();

    std::optional<dao::Transaction> transaction;
    Attempt("Saving Results", [&] { transaction.emplace(db_); });
    // Without its transaction each step would commit alone: the run writes nothing.
    if (transaction) {
      WriteResults(parse);
      Attempt("Saving Results", [&] { transaction->Commit(); });
    }
    display_.SetResult(ResultCaption(outcome_));
    display_.SetProgress(100);
    display_.Yield();
    display_.ShowStatusBox(false);
    display_.ShowResultsBox(true);
    display_.Yield();
    display_.RefreshGrids();
    display_.Yield();
    display_.SetBusyPointer(false);
    return outcome_;
  }

private:
  dao::Database& db_;
  ChainValues values_;
  CheckDisplay& display_;
  CheckOutcome outcome_;
};

}  // namespace

std::string ResultCaption(const CheckOutcome& outcome) {
  if (!outcome.Complete()) {
    std::string caption = " Check Incomplete!  Failed: ";
    for (size_t i = 0; i < outcome.failedSteps.size(); ++i)
      caption += (i == 0 ? "" : ", ") + outcome.failedSteps[i];
    return caption;
  }
  if (outcome.errorCount == 0) return " No Errors Found!";
  if (outcome.errorCount == 1) return "1 Error Found!";
  return " " + std::to_string(outcome.errorCount) + " Errors Found!";
}

CheckOutcome RunChecks(dao::Database& db, int32_t site, int16_t node, const CbeParser& parse, CheckDisplay& display) {
  return Run(db, site, node, display).Go(parse);
}

}  // namespace pgmedit::checks
