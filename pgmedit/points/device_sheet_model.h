#pragma once
#include <QAbstractTableModel>

#include "points/device_rules.h"

namespace pgmedit::points {

// The grid's rows as the rules give them, with the empty add row below the last point. Cells
// take no typing: points change only through the edit panel, the clipboard and the add.
class DeviceSheetModel final : public QAbstractTableModel {
public:
  explicit DeviceSheetModel(const DeviceRules& rules, QObject* parent = nullptr)
      : QAbstractTableModel(parent), rules_(rules) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The rules read their rows again: the view shows them.
  void Reset(const std::function<void()>& reread);

private:
  const DeviceRules& rules_;
};

}  // namespace pgmedit::points
