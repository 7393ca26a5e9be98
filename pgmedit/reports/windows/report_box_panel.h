#pragma once
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "reports/report_boxes.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace pgmedit::reports {

// Where a report box stands, in twips from its container.
struct BoxPlace {
  const char* caption;
  int left;
  int top;
};

// The check boxes of a report window over its ReportBoxes: the report boxes (Check1_<i>) and the
// three frames of loop and annunciator boxes (Detectors_<i>, Modules_<i>, Annunciators_<i>). A
// click changes the ticks; an "All" box enables or disables its frame's boxes, which keep their
// ticks.
class ReportBoxPanel {
public:
  struct Frames {
    int top;
    int height;
    std::array<int, 3> left;   // detectors, modules, annunciators
    std::array<int, 3> width;
    QString annunciatorsCaption;
  };

  ReportBoxPanel(ReportBoxes& boxes, QWidget* reportBoxParent, const std::vector<BoxPlace>& reportBoxes,
                 QWidget* window, const Frames& frames);

  QCheckBox* ReportBox(int16_t index) const { return reportBoxes_[static_cast<size_t>(index)]; }
  const std::vector<QCheckBox*>& List(BoxList list) const { return lists_[static_cast<size_t>(list)]; }
  QGroupBox* Frame(BoxList list) const { return frames_[static_cast<size_t>(list)]; }

private:
  void DrawEnabling();

  ReportBoxes& boxes_;
  std::vector<QCheckBox*> reportBoxes_;
  std::array<std::vector<QCheckBox*>, 3> lists_;
  std::array<QGroupBox*, 3> frames_{};
};

// A report window's button ("Create Reports", "Done") in the column right of its boxes, `top` in
// twips.
QPushButton* ReportWindowButton(QWidget* window, const char* name, const char* caption, int top);

}  // namespace pgmedit::reports
