#include <array>
#include <exception>
#include <string>

#include "compare/node_comparison.h"

namespace pgmedit {
namespace {

using prolarch::dao::Recordset;
using prolarch::dao::Value;

enum class Kind { Number, Text };

struct ComparedColumn {
  const char* name;
  Kind kind;
  bool pointsOnly;  // not compared for a zone
};

constexpr std::array<ComparedColumn, 9> kColumns{{
    {"Sensitivity", Kind::Number, true},
    {"Verification or Silence", Kind::Number, true},
    {"Day/Night Setting or WalkTest", Kind::Number, true},
    {"Tracking", Kind::Number, true},
    {"CBE", Kind::Text, false},
    {"CCBE", Kind::Text, false},
    {"Device Label", Kind::Text, false},
    {"Annunciator Panel Map", Kind::Number, false},
    {"Annunciator Point Map", Kind::Number, false},
}};

// An empty number column compares as this value.
constexpr int16_t kEmptyNumber = -100;
constexpr int16_t kZoneType = 3;

int16_t NumberOf(const Value& value) { return value.IsNull() ? kEmptyNumber : value.AsInt16(); }

}  // namespace

PairOutcome NodeComparison::FurtherCompare(Recordset& rsNode1, Recordset& rsNode2) {
  try {
    const Value type = rsNode1.Field("Type");
    const bool pointSettings = !type.IsNull() && type.AsInt16() != kZoneType;
    bool differ = false;
    for (const ComparedColumn& column : kColumns) {
      if (column.pointsOnly && !pointSettings) continue;
      const Value a = rsNode1.Field(column.name);
      const Value b = rsNode2.Field(column.name);
      if (column.kind == Kind::Number)
        differ = !NumbersEqual(NumberOf(a), NumberOf(b));
      else  // an empty text equals only another empty text
        differ = a.IsNull() || b.IsNull() ? a.IsNull() != b.IsNull() : !StringsEqual(a.AsText(), b.AsText());
      if (differ) break;
    }
    if (differ) {
      MarkDifferent(rsNode1);
      MarkDifferent(rsNode2);
    }
    rsNode1.MoveNext();
    rsNode2.MoveNext();
    return PairOutcome::MovedOn;
  } catch (const std::exception& error) {
    ShowFailure("FurtherCompare", error.what());
    return PairOutcome::Failed;
  }
}

}  // namespace pgmedit
