#include "checks/association_pass.h"

#include <prolarch/dao/error.h>
#include <prolarch/qx7391/equation_entries.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/library_loader.h"

namespace pgmedit::checks {
namespace {

namespace dao = prolarch::dao;

// Room for the fifteen references that a checked equation holds, and the end mark.
constexpr size_t kListEntries = 46;

// The point's references, in the list's order; empty when the parser cannot be called. The list
// grows when a stored text holds more references than it has room for, so none is cut.
std::optional<size_t> ParseInto(const CbeParser& parse, const std::string& text, std::vector<int16_t>& list) {
  auto triples = parse(text.c_str(), list.data(), static_cast<int32_t>(list.size()));
  if (!triples || *triples < 0) return std::nullopt;
  const size_t needed = static_cast<size_t>(*triples) * 3 + 1;
  if (needed > list.size()) {
    list.resize(needed);
    triples = parse(text.c_str(), list.data(), static_cast<int32_t>(list.size()));
    if (!triples || *triples < 0) return std::nullopt;
  }
  return std::min(static_cast<size_t>(*triples), (list.size() - 1) / 3);
}

// One statement for every row: the layer prepares it once and runs it again with each row's values.
constexpr const char* kAddRow =
    "insert into Associations ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], "
    "[aNetworkID], [aNode ID], [aLoop ID], [aDevice ID], [aType ID]) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The rows' values are the point's own key columns, of the same declared types as the table's, and
// 16-bit references: every one meets the table's CHECK rules, which SQLite would otherwise evaluate
// again for every row, most of the pass's time on a full node. The rules hold again at the end.
class CheckRulesMet {
public:
  explicit CheckRulesMet(dao::Database& db) : db_(db) { db_.Execute("PRAGMA ignore_check_constraints = ON"); }
  ~CheckRulesMet() {
    try {
      db_.Execute("PRAGMA ignore_check_constraints = OFF");
    } catch (const dao::DaoError&) {
    }
  }
  CheckRulesMet(const CheckRulesMet&) = delete;
  CheckRulesMet& operator=(const CheckRulesMet&) = delete;

private:
  dao::Database& db_;
};

// The point's own columns of its rows, in the statement's order; the referenced points are of its
// site and node.
std::array<dao::Value, 10> RowOf(const dao::Recordset& point) {
  const dao::Value site = point.Field("NetworkID");
  const dao::Value node = point.Field("Node ID");
  return {site, node, point.Field("Loop ID"), point.Field("Device ID"), point.Field("Type"), site, node};
}

// Whether a value meets the rules of a whole-number column of the table (empty, or a whole number
// within the column's range), which the pass does not have SQLite check again.
bool MeetsRules(const dao::Value& value, int64_t least, int64_t most) {
  if (value.IsNull()) return true;
  return value.GetKind() == dao::Value::Kind::Integer && value.AsInt64() >= least && value.AsInt64() <= most;
}

// The point's own values meet the rules of the table's columns: [NetworkID] 32 bits, the rest 16.
bool MeetsRules(const std::array<dao::Value, 10>& row) {
  if (!MeetsRules(row[0], INT32_MIN, INT32_MAX)) return false;
  return std::all_of(row.begin() + 1, row.begin() + 5,
                     [](const dao::Value& value) { return MeetsRules(value, INT16_MIN, INT16_MAX); });
}

// The point as the check's result names it: its columns as stored.
std::string PointName(const dao::Recordset& point) {
  std::string name = "[QX7391 Device Data]";
  const char* separator = " ";
  for (const char* column : {"NetworkID", "Node ID", "Loop ID", "Device ID", "Type"}) {
    name += separator + std::string("[") + column + "] " + point.Field(column).AsTextOr("Null");
    separator = ", ";
  }
  return name + " breaks the column rules";
}

}  // namespace

CbeParser PanelModelParser(LibraryLoader& loader) {
  return [&loader](const char* text, int16_t* list, int32_t capacity) -> std::optional<int32_t> {
    auto* parse = loader.Entry<decltype(ParseAsciiCBEBounded)>(Library::Qx7391, "ParseAsciiCBEBounded");
    if (parse == nullptr) return std::nullopt;
    return parse(text, list, capacity);
  };
}

PassResult RunAssociationPass(dao::Database& db, int32_t site, int16_t node, const CbeParser& parse,
                              PassRecordsets& open, const std::function<void(int32_t)>& onOpened,
                              const std::function<void(const std::string& point)>& onBrokenPoint) {
  // The bar moves on at each open whether or not the open succeeded.
  bool opened = true;
  try {
    const std::array<dao::Value, 2> key = {site, node};
    open.points = db.OpenRecordset(
        "select [NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [CBE] from [QX7391 Device Data] "
        "where [NetworkID] = ? and [Node ID] = ? and [CBE] <> '()' and [CBE] <> 'OR()' "
        "order by [Loop ID], [Type], [Device ID]",
        dao::RecordsetType::Snapshot, key);
  } catch (const dao::DaoError&) {
    opened = false;
  }
  onOpened(4);
  if (!db.TableExists("Associations")) opened = false;
  onOpened(5);
  if (!opened) return PassResult::Failed;

  try {
    std::vector<int16_t> list(kListEntries, 0);
    const CheckRulesMet rulesMet(db);
    auto& points = *open.points;
    for (; !points.Eof(); points.MoveNext()) {
      const auto references = ParseInto(parse, points.Field("CBE").AsText(), list);
      if (!references) return PassResult::Failed;
      std::array<dao::Value, 10> row = RowOf(points);
      if (*references > 0 && !MeetsRules(row)) {
        onBrokenPoint(PointName(points));
        continue;
      }
      for (size_t i = 0; i < *references; ++i) {
        const int16_t* reference = &list[i * 3];
        row[7] = reference[1];
        row[8] = reference[2];
        row[9] = reference[0];
        db.Execute(kAddRow, row);
      }
    }
    return PassResult::Complete;
  } catch (const dao::DaoError&) {
    return PassResult::Failed;
  }
}

}  // namespace pgmedit::checks
