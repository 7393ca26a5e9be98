#include "points/point_window_identity.h"

#include "session/basic_semantics.h"

namespace pgmedit::points {

PointWindowIdentity PointWindowIdentity::FromTag(int16_t tag) {
  if (tag == 0) return {tag, 0, PointKind::Zones, 3};
  if (tag > 10) return {tag, static_cast<int16_t>(tag - 10), PointKind::Modules, 2};
  return {tag, tag, PointKind::Detectors, 1};
}

std::string PointWindowIdentity::Caption() const {
  switch (kind) {
    case PointKind::Zones:
      return "Zones";
    case PointKind::Detectors:
      return "Loop" + basic::NumberText(loop) + " Detectors";
    case PointKind::Modules:
      break;
  }
  return "Loop" + basic::NumberText(loop) + " Modules";
}

GridLayout LayoutFor(const PointWindowIdentity& identity) {
  GridLayout layout{{"Address", "Type ID", "Label", "A-Pnl", "A-Pt", "CBE", "CCBE", "Verify/Silence", "WT/DN", "Trk",
                     "Sen", "Err"},
                    {},
                    "D-",
                    2};
  switch (identity.kind) {
    case PointKind::Zones:
      for (int column : {7, 8, 9, 10}) layout.hidden.set(static_cast<size_t>(column));
      layout.addressPrefix = "Z-";
      layout.addressDigits = 3;
      break;
    case PointKind::Detectors:
      layout.hidden.set(6);
      layout.headings[7] = "Ver";
      layout.headings[8] = "D/N";
      break;
    case PointKind::Modules:
      layout.hidden.set(6);
      layout.hidden.set(10);
      layout.headings[7] = "Sil";
      layout.headings[8] = "Walk";
      layout.addressPrefix = "M-";
      break;
  }
  return layout;
}

std::string TypeListSql(PointKind kind, double openDbVersion) {
  switch (kind) {
    case PointKind::Zones:
      return "Select * from [QX7391DeviceType] where DaType = 125 or DaType = 126";
    case PointKind::Modules:
      return "Select * from [QX7391DeviceType] where DaType < 58 and DaType >= 1 or "
             "DaType >= 70 and DaType < 125 ORDER BY [Type ID]";
    case PointKind::Detectors:
      break;
  }
  if (openDbVersion >= 2.77 && openDbVersion < 2.82)
    return "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69 and DaType <> 68";
  if (openDbVersion >= 2.82 && openDbVersion < 3.0)
    return "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69";
  return "Select * from [QX7391DeviceType] where DaType >= 58 and DaType <= 69";
}

}  // namespace pgmedit::points
