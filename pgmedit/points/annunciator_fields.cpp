#include "points/annunciator_fields.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <prolarch/dao/recordset.h>
#include <prolarch/platform/ui.h>

#include "session/basic_semantics.h"
#include "session/key_filters.h"

namespace pgmedit::points {

namespace dao = prolarch::dao;
namespace ui = prolarch::ui;

namespace {

int32_t FieldNumber(const std::string& text) {
  return basic::RoundToInt16(basic::Val(text)).value_or(int16_t{-1});
}

}  // namespace

bool ValidateAnnunciatorFields(ui::Services& ui, const std::string& panel, const std::string& point) {
  const int32_t p = FieldNumber(panel);
  const int32_t q = FieldNumber(point);
  if ((p == 0 && q == 0) || (p >= 1 && p <= 32 && q >= 1 && q <= 64)) return false;
  ui.Message({.title = "Error",
              .text = "Annunciator Panel must be between 1 and 32,\rAnnunciator Point must be between 1 and "
                      "64\rOr if there is no associated Annunciator then both must be 0",
              .buttons = ui::Buttons::OkCancel});
  return true;
}

bool AnnunciatorKeyAccepted(ui::Services& ui, int16_t keyCode, int16_t shift) {
  return NumericKeyDown(ui, keyCode, shift) != NumericKey::Refused;
}

bool AnnunciatorTextAccepted(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::vector<int16_t> FreeAnnunciatorPoints(OpenDatabases& databases, const NodeEdit& edit, int16_t panel,
                                           int16_t typeId) {
  std::vector<int16_t> points;
  if (!databases.MainDb.db) return points;
  const std::array<dao::Value, 4> criteria = {edit.Current.Network, edit.Current.Node, panel, typeId};
  dao::Recordset rs = databases.MainDb.db->OpenRecordset(
      "Select * from AnnunAssign Where [NetworkID] = ? and [Node ID] = ? and [Annunciator ID] = ? and [Type] = ?",
      dao::RecordsetType::Snapshot, criteria);
  for (; !rs.Eof(); rs.MoveNext()) points.push_back(rs.Field("Annun Point ID").AsInt16());
  return points;
}

}  // namespace pgmedit::points
