#include "checks/association_pass.h"

#include <prolarch/dao/error.h>
#include <prolarch/qx7391/equation_entries.h>

#include <algorithm>
#include <array>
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

// A value that does not convert to its column keeps the column's default in the row.
void SetIfFits(dao::Recordset& rows, const char* column, const dao::Value& value) {
  try {
    rows.SetField(column, value);
  } catch (const dao::DaoError&) {
  }
}

void AddRow(dao::Recordset& associations, const dao::Recordset& point, const int16_t* reference) {
  try {
    associations.AddNew();
    for (const char* column : {"NetworkID", "Node ID", "Loop ID", "Device ID"})
      SetIfFits(associations, column, point.Field(column));
    SetIfFits(associations, "Type ID", point.Field("Type"));
    SetIfFits(associations, "aNetworkID", point.Field("NetworkID"));
    SetIfFits(associations, "aNode ID", point.Field("Node ID"));
    SetIfFits(associations, "aLoop ID", reference[1]);
    SetIfFits(associations, "aDevice ID", reference[2]);
    SetIfFits(associations, "aType ID", reference[0]);
    associations.Update();
  } catch (const dao::DaoError&) {
    if (associations.GetEditMode() != dao::EditMode::None) associations.CancelUpdate();
  }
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
                              PassRecordsets& open, const std::function<void(int32_t)>& onOpened) {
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
  try {
    open.associations = db.OpenRecordset("select * FROM Associations", dao::RecordsetType::Dynaset);
  } catch (const dao::DaoError&) {
    opened = false;
  }
  onOpened(5);
  if (!opened) return PassResult::Failed;

  try {
    std::vector<int16_t> list(kListEntries, 0);
    auto& points = *open.points;
    for (; !points.Eof(); points.MoveNext()) {
      const auto references = ParseInto(parse, points.Field("CBE").AsText(), list);
      if (!references) return PassResult::Failed;
      for (size_t i = 0; i < *references; ++i) AddRow(*open.associations, points, &list[i * 3]);
    }
    return PassResult::Complete;
  } catch (const dao::DaoError&) {
    return PassResult::Failed;
  }
}

}  // namespace pgmedit::checks
