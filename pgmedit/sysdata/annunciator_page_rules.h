#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/platform/ui.h>

#include "session/session.h"
#include "sysdata/sys_data_form.h"
#include "sysdata/system_data_edit.h"

// The annunciator page of the system-data window: annunciators installed and labelled, their
// check marks, and the types of their 64 points. Every database error is told and the page read
// again from the database.
namespace pgmedit::sysdata {

class AnnunciatorPageRules {
public:
  AnnunciatorPageRules(OpenDatabases& databases, const NodeEdit& nodeEdit, prolarch::ui::Services& ui,
                       SystemDataEdit& edit)
      : databases_(databases), nodeEdit_(nodeEdit), ui_(ui), edit_(edit) {}

  // After the row is read: the node's annunciators with their check marks into `form`; no page open.
  void Load(SysDataForm& form);
  // Per annunciator 1 to 32 (index 0 to 31): whether the check table holds errors for it.
  std::array<bool, 32> AnnunciatorErrors() const;
  // ShowAnnunciatorErrors: the annunciators take the marks of the check table as it now stands.
  void ShowAnnunciatorErrors();

  // The annunciators as they now stand are Annunciators(); the open page is Page().
  void AnnunInstClicked(int16_t index, bool ticked);
  const std::array<AnnunciatorState, 32>& Annunciators() const { return annunciators_; }
  // Annun_Label_Click: opens the page of annunciator index + 1 (when none is open).
  void OpenAnnunPage(int16_t index);
  const std::optional<AnnunPage>& Page() const { return page_; }
  // Point_Installed_Click (and a click on its type label): selects the point for a type choice.
  PointSelection SelectPoint(int16_t index);
  // Annun_Combo_Click: the selected point takes the list entry at `position`, written at once.
  void ChooseType(int16_t position);
  // A click into the label box: false, after telling the user, while the annunciator is not
  // installed.
  bool LabelMayBeTyped() const;
  // Done_Panel_Points_Click ("OK", and the program check's call): saves the typed label of an
  // installed annunciator and closes the page.
  void DonePanelPoints(const std::string& label);
  // The "Annunciator" tab chosen again: the page closes without saving the label.
  void HideAnnunPage() { page_.reset(); }

private:
  void LoadAnnunciatorPoints(AnnunPage& page);
  void ReloadAnnunPage(const char* handler, const prolarch::dao::DaoError& error);

  OpenDatabases& databases_;
  const NodeEdit& nodeEdit_;
  prolarch::ui::Services& ui_;
  SystemDataEdit& edit_;
  std::array<AnnunciatorState, 32> annunciators_{};
  std::optional<AnnunPage> page_;
  int16_t selectedPoint_ = 0;
};

}  // namespace pgmedit::sysdata
