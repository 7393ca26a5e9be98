#pragma once
#include <string>

// What the windows of a node edit and their neighbours offer the main window beyond HostedWindow.
// The main window finds them through the host (FindAs) and calls only these.
namespace pgmedit {

// The system-data window while a zone-boundary change is pending: leaving the boundary field
// makes it check and apply the new boundary.
class ZoneBoundaryHolder {
public:
  virtual ~ZoneBoundaryHolder() = default;
  // Moves the focus to the check box Ext_Equip (0) when it is enabled and shown. False when it
  // is not, and the focus stays where it was.
  virtual bool FocusExtEquip() = 0;
  // Runs the check and the question of a zone boundary still typed in its box, as leaving the box
  // does, before the edit ends. True when no boundary change is left pending.
  virtual bool SettleBoundary() = 0;
};

// The check results window: Tools > Program Check runs its Run Checks.
class ProgramCheckRunner {
public:
  virtual ~ProgramCheckRunner() = default;
  virtual void RunCheckClick() = 0;
};

// The system-data window after a program check: closes its annunciator point page when it is
// shown, saving the panel label, then marks the annunciators and points that have errors.
class ProgramCheckReader {
public:
  virtual ~ProgramCheckReader() = default;
  virtual void ShowProgramCheckResults() = 0;
};

// A point window when the program's data changed under it (RefreshDeviceWindows): it shows its
// grid again from the database, then its edit panel.
class PointWindowRefresh {
public:
  virtual ~PointWindowRefresh() = default;
  virtual void RefreshGrid() = 0;
  virtual void RefreshEditPanel() = 0;
};

// A point window (Device): the operations of the Edit and context commands, each on the row
// selected in it.
class PointCommands {
public:
  virtual ~PointCommands() = default;
  virtual void CopyPoint() = 0;
  virtual void PastePoint() = 0;
  // A cut: the point goes to the clipboard and its row is deleted.
  virtual void DeletePoint() = 0;
  virtual void ErrorView() = 0;
  virtual void EditPoint() = 0;
  virtual void FindAssociationsFwd() = 0;
  virtual void FindAssociationsRev() = 0;
};
using PointOperation = void (PointCommands::*)();

// The diagnostics viewer (frmDiagnostics): its node list cmbDiagNodes takes the nodes that have
// diagnostics, one item each, none selected.
class DiagnosticsViewer {
public:
  virtual ~DiagnosticsViewer() = default;
  virtual void AddDiagnosticNode(const std::string& text) = 0;
};

}  // namespace pgmedit
