#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/value.h>
#include <prolarch/platform/ui.h>

#include "session/session.h"
#include "sysdata/system_data_row.h"

// The node's system-data row as every part of the window's rules shares it: the bound controls'
// values, whether the load is complete, and the writes they all make.
namespace pgmedit::sysdata {

class SystemDataEdit {
public:
  SystemDataEdit(OpenDatabases& databases, const NodeEdit& nodeEdit, prolarch::ui::Services& ui)
      : databases_(databases), nodeEdit_(nodeEdit), ui_(ui) {}

  // Reads the node's row afresh; false when the node has none. The load is not complete until
  // CompleteLoad.
  bool LoadRow();
  void CompleteLoad() { loadComplete_ = true; }
  // Option buttons, loops and annunciators write nothing while the window loads.
  bool LoadComplete() const { return loadComplete_; }
  bool HasRow() const { return row_.has_value(); }

  SystemDataRow& Row() { return *row_; }
  const SystemDataRow& Row() const { return *row_; }
  // The text a bound text box shows ("" for Null); whether a bound check box is ticked.
  std::string Text(const std::string& control) const;
  bool Checked(const std::string& control) const;

  // Writes every changed bound control into the row. False when the database refused, after the
  // user has been told; the row is unchanged and the refused text stays in its box.
  bool SaveNodeData();
  // Tells the user why the database refused to update the row.
  void ReportRefusedUpdate(const prolarch::dao::DaoError& error) const;
  // Runs `change` in one transaction, committed when it gives true. When it gives false (it has
  // told the user) or fails in the database, nothing of it stays and the stored row is read
  // again; a database error is told under `handler`'s name. True when committed.
  bool InOneTransaction(const char* handler, const std::function<bool()>& change);
  // The out-of-range message of the field checks.
  void DisplayOutOfRangeMessage() const;

private:
  OpenDatabases& databases_;
  const NodeEdit& nodeEdit_;
  prolarch::ui::Services& ui_;
  std::optional<SystemDataRow> row_;
  bool loadComplete_ = false;
};

// The node's rows of one of its tables.
prolarch::dao::Recordset NodeRows(OpenDatabases& databases, const NodeEdit& nodeEdit, const char* table);
// A stored number, or `ifNull` for Null or a value that is no number.
int64_t IntOr(const prolarch::dao::Value& value, int64_t ifNull);
// An id read from a row, when it lies in 1 to `last`; a row outside is left alone and logged.
std::optional<int16_t> IdInRange(const prolarch::dao::Value& id, int16_t last, const char* what);

}  // namespace pgmedit::sysdata
