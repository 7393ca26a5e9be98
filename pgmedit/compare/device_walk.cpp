#include <array>
#include <optional>
#include <string>

#include <prolarch/dao/error.h>

#include "compare/node_comparison.h"
#include "identity/program_identity.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

Recordset PointsOf(Database& workFile, int16_t node) {
  return workFile.OpenRecordset(
      "SELECT * FROM [QX7391 Device Data] WHERE [Node ID] = ? ORDER BY [Loop ID] ASC, [Type] ASC, [Device ID] ASC",
      RecordsetType::Dynaset, std::array{Value(node)});
}

// A point's address within its node: loop, type, device number. A Null loop is an error; a Null
// type or device number makes the point one that pairs with nothing.
struct Address {
  std::array<int32_t, 3> levels{};
  const char* nullMessage = nullptr;
};

Address AddressOf(const Recordset& list, bool nodeA) {
  Address address;
  address.levels[0] = list.Field("Loop ID").AsInt16();
  const Value type = list.Field("Type");
  const Value device = list.Field("Device ID");
  if (type.IsNull())
    address.nullMessage = nodeA ? "Type field is null for Node1!" : "Type field is null for Node2!";
  else if (device.IsNull())
    address.nullMessage = nodeA ? "Device ID has a null value for Node1!" : "Device ID has a null value for Node2!";
  else
    address.levels = {address.levels[0], type.AsInt16(), device.AsInt16()};
  return address;
}

}  // namespace

void NodeComparison::Walk(Database& workFile) {
  // The copies of the nodes bring their sources' marks: every point starts unmarked.
  workFile.Execute("UPDATE [QX7391 Device Data] SET [CompareDiff] = 0 WHERE [Node ID] IN (1, 2)");
  Recordset listA = PointsOf(workFile, 1);
  Recordset listB = PointsOf(workFile, 2);
  while (!listA.Eof() && !listB.Eof()) {
    const Address a = AddressOf(listA, true);
    const Address b = AddressOf(listB, false);
    if (a.nullMessage != nullptr || b.nullMessage != nullptr) {
      Recordset& unpaired = a.nullMessage != nullptr ? listA : listB;
      ui_.Message({.title = kProgramTitle, .text = a.nullMessage != nullptr ? a.nullMessage : b.nullMessage});
      MarkDifferent(unpaired);
      unpaired.MoveNext();
      continue;
    }
    size_t level = 0;
    while (level < a.levels.size() && NumbersEqual(a.levels[level], b.levels[level])) ++level;
    if (level == a.levels.size()) {
      // A failure before the lists moved on would meet the same pair again: the walk ends.
      if (FurtherCompare(listA, listB) == PairOutcome::Failed) return;
      continue;
    }
    // The lesser address has no partner in the other list.
    Recordset& unpaired = a.levels[level] < b.levels[level] ? listA : listB;
    MarkDifferent(unpaired);
    unpaired.MoveNext();
  }
  for (Recordset* rest : {&listA, &listB})
    for (; !rest->Eof(); rest->MoveNext()) MarkDifferent(*rest);
}

void NodeComparison::CompareDeviceForReports(Database& workFile) {
  std::optional<std::string> failure;
  try {
    // One transaction for the walk's marks; those saved before a failure stay.
    prolarch::dao::Transaction marks(workFile);
    try {
      Walk(workFile);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    marks.Commit();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure) ShowFailure("CompareDeviceForReports", *failure);
}

}  // namespace pgmedit
