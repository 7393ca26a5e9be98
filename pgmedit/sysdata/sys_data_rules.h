#pragma once
#include <functional>
#include <optional>
#include <string>

#include <prolarch/platform/ui.h>

#include "host/main_window.h"
#include "host/window_host.h"
#include "session/session.h"
#include "sysdata/annunciator_page_rules.h"
#include "sysdata/field_rules.h"
#include "sysdata/local_option_rules.h"
#include "sysdata/loop_rules.h"
#include "sysdata/sys_data_form.h"
#include "sysdata/system_data_edit.h"

// The rules of the system-data window without its widgets: loading the node's row and tables, the
// option groups, and the parts that decide each tab's edits (fields, loops, local options, the
// annunciator page) over the one shared row. The window shows what these give and hands every
// user change to them.
namespace pgmedit::sysdata {

class SysDataRules {
public:
  // `ui`: the boxes and questions; `refreshDeviceWindows`: the shell's refresh of the open point
  // windows.
  SysDataRules(OpenDatabases& databases, NodeEdit& nodeEdit, CheckStatus& check, WindowHost& host, MainWindow& main,
               prolarch::ui::Services& ui, std::function<void()> refreshDeviceWindows = {});

  // Form_Load and LoadSystemDataForm: reads the row and the node's tables and sets ZoneBoundary
  // and DialcomAddress. Nothing when the node has no system-data row (the user is told; the
  // window does not open). Writes nothing.
  std::optional<SysDataForm> Load();
  bool LoadComplete() const { return edit_.LoadComplete(); }

  // The bound controls' values and changes.
  SystemDataRow& Row() { return edit_.Row(); }
  std::string Text(const std::string& control) const { return edit_.Text(control); }
  bool Checked(const std::string& control) const { return edit_.Checked(control); }
  // Writes every changed bound control into the row (see SystemDataEdit::SaveNodeData).
  bool SaveNodeData() { return edit_.SaveNodeData(); }

  // An option button was clicked: after the load, writes the three groups into the row; a
  // refusal is told as SaveNodeData tells it and leaves the row and Options() unchanged.
  bool OptionClicked(const OptionGroups& options);
  const OptionGroups& Options() const { return options_; }

  FieldRules& Fields() { return fields_; }
  LoopRules& LoopTab() { return loops_; }
  LocalOptionRules& LocalOptions() { return localOptions_; }
  AnnunciatorPageRules& AnnunciatorPage() { return annunciatorPage_; }
  const AnnunciatorPageRules& AnnunciatorPage() const { return annunciatorPage_; }

  // Form_QueryUnload: false while a zone-boundary change is pending.
  bool MayClose() const { return fields_.MayClose(); }
  // Form_Unload: what is left unsaved goes through the boxes' checks and is written.
  void Unload() { fields_.Unload(); }
  // The edit is not kept: closing the window writes nothing (FieldRules::DropUnsaved).
  void DropUnsaved() { fields_.DropUnsaved(); }

private:
  const OpenDatabases& databases_;
  const NodeEdit& nodeEdit_;
  prolarch::ui::Services& ui_;
  SystemDataEdit edit_;
  OptionGroups options_;
  FieldRules fields_;
  LoopRules loops_;
  LocalOptionRules localOptions_;
  AnnunciatorPageRules annunciatorPage_;
};

}  // namespace pgmedit::sysdata
