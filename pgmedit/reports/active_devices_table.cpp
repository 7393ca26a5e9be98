#include "reports/active_devices_table.h"

#include <optional>
#include <vector>

#include <prolarch/dao/error.h>
#include <prolarch/dao/query_def.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>
#include <prolarch/qx7391/equation_entries.h>
#include <prolarch/utility/entry_points.h>

#include "session/dll_strings.h"
#include "session/point_key.h"

namespace pgmedit::reports {

namespace dao = prolarch::dao;

namespace {

std::vector<dao::Value> Values(std::initializer_list<dao::Value> values) { return values; }

// One source row turned into the texts of its work-table row. Each step that fails leaves its
// text empty and marks the row failed.
class RowTexts {
public:
  RowTexts(dao::Database& db, LibraryLoader& loader, const NodeRef& node, const dao::Recordset& row)
      : db_(db), loader_(loader), node_(node), row_(row) {}

  bool failed = false;
  std::string deviceLabel;
  std::string zoneLabel;
  std::string typeDescription;
  std::string address;

  void Read() {
    std::string cbe;
    Step([&] { cbe = row_.Field("CBE").AsText(); });
    int16_t zone = 0;
    Step([&] { zone = FirstZone(cbe); });
    Step([&] { deviceLabel = row_.Field("Device Label").AsTextOr(""); });
    if (zone >= 1) Step([&] { zoneLabel = ZoneLabel(zone); });
    Step([&] { typeDescription = TypeDescription(); });
    Step([&] { address = Address(); });
  }

private:
  template <typename Action>
  void Step(Action action) {
    try {
      action();
    } catch (const dao::DaoError&) {
      failed = true;
    } catch (const MissingEntry&) {
      failed = true;
    }
  }

  struct MissingEntry {};

  int16_t FirstZone(const std::string& cbe) {
    auto* first = loader_.Entry<decltype(GetFirstZone)>(Library::Qx7391, "GetFirstZone");
    if (!first) throw MissingEntry{};
    return static_cast<int16_t>(first(cbe.c_str()));
  }

  std::string ZoneLabel(int16_t zone) {
    // Zones are the rows of loop 0.
    dao::Recordset zoneRow =
        db_.OpenRecordset("select * from [QX7391 Device Data] where " + PointKeyCondition(),
                          dao::RecordsetType::Snapshot, PointKey(node_, {0, zone, PointType::Zone}));
    return zoneRow.Eof() ? std::string() : zoneRow.Field("Device Label").AsTextOr("");
  }

  std::string TypeDescription() {
    dao::Recordset type = db_.OpenRecordset("select * from [QX7391DeviceType] where [Type ID] = ?",
                                            dao::RecordsetType::Snapshot, Values({row_.Field("Type ID")}));
    return type.Eof() ? std::string() : type.Field("Description").AsTextOr("");
  }

  // The point address without its system part. The library writes up to ADDRESS_TEXT_SIZE
  // bytes, so the buffer has that room; what does not fit the column fails the row's write.
  std::string Address() {
    auto* convert = loader_.Entry<decltype(ConvertAddressToString)>(Library::Utility, "ConvertAddressToString");
    if (!convert) throw MissingEntry{};
    std::string buffer(static_cast<size_t>(ADDRESS_TEXT_SIZE), ' ');
    convert(buffer.data(), row_.Field("Type").AsInt16(), row_.Field("Node ID").AsInt16(), row_.Field("Loop ID").AsInt16(),
            row_.Field("Device ID").AsInt16(), row_.Field("NetworkID").AsInt32(), 0);
    return TrimDllString(buffer);
  }

  dao::Database& db_;
  LibraryLoader& loader_;
  const NodeRef& node_;
  const dao::Recordset& row_;
};

std::optional<dao::Recordset> OpenSource(dao::Database& db, const NodeRef& node, ActiveDevices kind) {
  try {
    if (kind == ActiveDevices::Modules) {
      dao::QueryDef query = db.QueryDefByName("GetDisplayableReportModules");
      query.SetParameter("networkNum", node.Network);
      query.SetParameter("nodeID", node.Node);
      return query.OpenRecordset(dao::RecordsetType::Snapshot);
    }
    // In address order, as the saved query gives the modules: the report prints the table's order.
    return db.OpenRecordset("select * from [QX7391 Device Data] where [NetworkID] = ? and [Node ID] = ? and [Type] = ? "
                            "order by [Loop ID], [Device ID]",
                            dao::RecordsetType::Snapshot,
                            Values({node.Network, node.Node, static_cast<int16_t>(kind)}));
  } catch (const dao::DaoError&) {
    return std::nullopt;
  }
}

// Adds the row's texts to the work table; false when the row could not be written.
bool Write(dao::Recordset* table, const dao::Recordset& row, const RowTexts& texts) {
  if (!table) return false;
  try {
    table->AddNew();
    table->SetField("NetworkID", row.Field("NetworkID"));
    table->SetField("Node", row.Field("Node ID"));
    table->SetField("Loop", row.Field("Loop ID"));
    table->SetField("Type Description", texts.typeDescription);
    table->SetField("Device Label", texts.deviceLabel);
    table->SetField("Zone Label", texts.zoneLabel);
    table->SetField("Address", texts.address);
    table->Update();
    return true;
  } catch (const dao::DaoError&) {
    if (table->GetEditMode() != dao::EditMode::None) table->CancelUpdate();
    return false;
  }
}

}  // namespace

void ActiveDevicesTable::DeleteTable(const std::string& name) {
  if (!databases_.MainDb.IsOpen()) return;
  try {
    databases_.MainDb.db->Execute("DROP TABLE " + dao::QuoteName(name));
  } catch (const dao::DaoError&) {
  }
}

bool ActiveDevicesTable::CreateTempActiveDevicesTable() {
  DeleteTable(kTable);
  if (!databases_.MainDb.IsOpen()) return false;
  try {
    // The three label columns take empty texts; the address does not.
    databases_.MainDb.db->Execute(
        "CREATE TABLE [Temp_Active_Devices] ([NetworkID] INTEGER, [Node] SMALLINT, [Loop] SMALLINT, "
        "[Type Description] VARCHAR(12), [Device Label] VARCHAR(21), [Zone Label] VARCHAR(21), "
        "[Address] VARCHAR(12) CONSTRAINT [jet3315 Address] CHECK ([Address] <> ''))");
    return true;
  } catch (const dao::DaoError&) {
    return false;
  }
}

bool ActiveDevicesTable::LoadTempActiveDeviceTable(ActiveDevices kind) {
  if (!databases_.MainDb.IsOpen()) return false;
  dao::Database& db = *databases_.MainDb.db;
  const NodeRef node = edit_.Current;
  std::optional<dao::Recordset> source = OpenSource(db, node, kind);
  if (!source) return false;
  if (source->Eof()) return true;

  // One transaction for speed only: every row written stays, whatever fails.
  bool ok = true;
  std::optional<dao::Transaction> transaction;
  std::optional<dao::Recordset> table;
  try {
    transaction.emplace(db);
    table = db.OpenRecordset("select * from [Temp_Active_Devices]", dao::RecordsetType::Dynaset);
  } catch (const dao::DaoError&) {
    ok = false;
  }
  for (; !source->Eof(); source->MoveNext()) {
    RowTexts texts(db, loader_, node, *source);
    texts.Read();
    const bool written = Write(table ? &*table : nullptr, *source, texts);
    ok = ok && written && !texts.failed;
  }
  try {
    if (transaction) transaction->Commit();
  } catch (const dao::DaoError&) {
    ok = false;
  }
  return ok;
}

}  // namespace pgmedit::reports
