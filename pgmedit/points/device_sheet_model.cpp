#include "points/device_sheet_model.h"

#include <QColor>

namespace pgmedit::points {

int DeviceSheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rules_.Rows().size()) + 1;
}

int DeviceSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kDeviceColumns; }

QVariant DeviceSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(rules_.CellText(row, index.column()));
    case Qt::BackgroundRole:
      if (rules_.Marked(row)) return QColor(255, 255, 0);
      return {};
    case Qt::ForegroundRole:
      if (rules_.Marked(row)) return QColor(0, 0, 0);
      return {};
    default:
      return {};
  }
}

QVariant DeviceSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section < static_cast<int>(rules_.Rows().size()) ? QVariant() : QVariant("*");
  if (section < 0 || section >= kDeviceColumns) return {};
  return QString::fromStdString(rules_.Layout().headings[static_cast<size_t>(section)]);
}

Qt::ItemFlags DeviceSheetModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void DeviceSheetModel::Reset(const std::function<void()>& reread) {
  beginResetModel();
  reread();
  endResetModel();
}

}  // namespace pgmedit::points
