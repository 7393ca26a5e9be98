#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/error.h>
#include <prolarch/dao/value.h>

// The binding of the system-data window's controls to the node's row of "[QX7391 System Data]":
// what the row holds, what each bound control shows, and which controls the user has changed
// since the row was last read or written. The window shows and edits through it and never reads
// a value back from a widget.
namespace pgmedit::sysdata {

class SystemDataRow {
public:
  // `bindings`: control name -> column of the row.
  SystemDataRow(prolarch::dao::Database& db, int32_t network, int16_t node,
                std::map<std::string, std::string> bindings);

  // Reads the row; false when the node has none. Every change is dropped.
  bool Load();
  // Reads the row again (the data control's refresh): every control shows the stored value.
  bool Reload() { return Load(); }
  // Reads the stored row again, the controls' edits kept (after a rolled-back change).
  void Reread();

  // The value a bound control shows: its unsaved edit, else the stored column.
  const prolarch::dao::Value& Shown(const std::string& control) const;
  // A column of the row as stored, bound or not.
  prolarch::dao::Value Stored(const std::string& column) const;

  // The user changed a control: it shows `value` and its changed flag is set. A text box gives
  // its text (an empty text is Null), a check box its truth value.
  void Edit(const std::string& control, const prolarch::dao::Value& value);
  bool Changed(const std::string& control) const { return edits_.contains(control); }
  std::vector<std::string> ChangedControls() const;
  // Detaches the control from its column and attaches it again: its edit is dropped and it
  // shows the stored value; the other controls keep theirs.
  void Rebind(const std::string& control) { edits_.erase(control); }
  // Drops every control's edit: each shows the stored value again.
  void DropEdits() { edits_.clear(); }

  // Writes every changed control into the row in one update. On a refusal the row is unchanged,
  // the edits stay shown, and the error is given back.
  std::optional<prolarch::dao::DaoError> Update();
  // Writes the edit of one control alone; the others stay unsaved.
  std::optional<prolarch::dao::DaoError> UpdateControl(const std::string& control);
  // Writes columns that no control is bound to (option groups, panel type) in one update; the
  // controls' edits are neither written nor dropped.
  std::optional<prolarch::dao::DaoError> WriteColumns(const std::map<std::string, prolarch::dao::Value>& columns);

private:
  std::optional<prolarch::dao::DaoError> Write(const std::map<std::string, prolarch::dao::Value>& columns);
  std::optional<prolarch::dao::DaoError> WriteEdits(const std::vector<std::string>& controls);

  prolarch::dao::Database& db_;
  int32_t network_;
  int16_t node_;
  std::map<std::string, std::string> bindings_;
  std::map<std::string, prolarch::dao::Value> row_;  // by column name as the table spells it
  std::map<std::string, prolarch::dao::Value> edits_;  // by control
};

}  // namespace pgmedit::sysdata
