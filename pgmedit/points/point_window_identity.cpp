#include "points/point_window_identity.h"

#include "session/basic_semantics.h"

namespace pgmedit::points {

PointWindowIdentity PointWindowIdentity::FromTag(int16_t tag) {
  if (tag == 0) return {tag, 0, PointType::Zone};
  if (tag > 10) return {tag, static_cast<int16_t>(tag - 10), PointType::Module};
  return {tag, tag, PointType::Detector};
}

std::string PointWindowIdentity::Caption() const {
  switch (type) {
    case PointType::Zone:
      return "Zones";
    case PointType::Detector:
      return "Loop" + basic::NumberText(loop) + " Detectors";
    case PointType::Module:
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
  switch (identity.type) {
    case PointType::Zone:
      for (int column : {7, 8, 9, 10}) layout.hidden.set(static_cast<size_t>(column));
      layout.addressPrefix = "Z-";
      layout.addressDigits = 3;
      break;
    case PointType::Detector:
      layout.hidden.set(6);
      layout.headings[7] = "Ver";
      layout.headings[8] = "D/N";
      break;
    case PointType::Module:
      layout.hidden.set(6);
      layout.hidden.set(10);
      layout.headings[7] = "Sil";
      layout.headings[8] = "Walk";
      layout.addressPrefix = "M-";
      break;
  }
  return layout;
}

std::string TypeListSql(PointType type, double openDbVersion) {
  switch (type) {
    case PointType::Zone:
      return "Select * from [QX7391DeviceType] where DaType = 125 or DaType = 126";
    case PointType::Module:
      return "Select * from [QX7391DeviceType] where DaType < 58 and DaType >= 1 or "
             "DaType >= 70 and DaType < 125 ORDER BY [Type ID]";
    case PointType::Detector:
      break;
  }
  if (openDbVersion >= 2.77 && openDbVersion < 2.82)
    return "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69 and DaType <> 68";
  if (openDbVersion >= 2.82 && openDbVersion < 3.0)
    return "Select * from [QX7391DeviceType] where DaType >= 60 and DaType <= 69";
  return "Select * from [QX7391DeviceType] where DaType >= 58 and DaType <= 69";
}

}  // namespace pgmedit::points
