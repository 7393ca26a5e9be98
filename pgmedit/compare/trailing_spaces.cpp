#include <array>
#include <string>
#include <string_view>

#include <prolarch/dao/sql_names.h>

#include "compare/node_comparison.h"

namespace pgmedit {
namespace {

using prolarch::dao::Database;
using prolarch::dao::Recordset;
using prolarch::dao::RecordsetType;
using prolarch::dao::Value;

enum class Saved {
  Always,             // every row, even when nothing changed
  WhenFirstNotNull,  // only a row whose first column holds a text
};

struct Pass {
  const char* table;
  std::array<const char*, 3> columns;  // in the order cleaned; the unused places null
  Saved saved;
};

constexpr std::array<Pass, 3> kPasses{{
    {"QX7391 Device Data", {"CBE", "CCBE", "Device Label"}, Saved::Always},
    {"QX7391 System Data", {"Job Name", nullptr, nullptr}, Saved::WhenFirstNotNull},
    {"QX7391 Annunciators", {"Label", nullptr, nullptr}, Saved::WhenFirstNotNull},
}};

void Clean(Recordset& row, std::string_view column) {
  const Value value = row.Field(column);
  if (value.IsNull()) return;
  const std::string text = value.AsText();
  row.SetField(column, column == "CBE" ? TrimmedCbe(text) : WithoutTrailingBlanks(text));
}

void RunPass(Database& db, const Pass& pass, int16_t site, int16_t node) {
  Recordset rows = db.OpenRecordset("SELECT * FROM " + prolarch::dao::QuoteName(pass.table) +
                                        " WHERE [NetworkID] = ? AND [Node ID] = ?",
                                    RecordsetType::Dynaset, std::array{Value(site), Value(node)});
  for (; !rows.Eof(); rows.MoveNext()) {
    rows.Edit();
    for (const char* column : pass.columns)
      if (column != nullptr) Clean(rows, column);
    if (pass.saved == Saved::Always || !rows.Field(pass.columns[0]).IsNull()) rows.Update();
  }
}

}  // namespace

std::string WithoutTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string TrimmedCbe(std::string_view cbe) {
  std::string text = WithoutTrailingBlanks(cbe);
  if (!text.ends_with(')')) return text;
  text.pop_back();
  return WithoutTrailingBlanks(text) + ')';
}

void StripTrailSpaces(Database& db, int16_t site, int16_t node) {
  prolarch::dao::Transaction transaction(db);
  for (const Pass& pass : kPasses) RunPass(db, pass, site, node);
  transaction.Commit();
}

}  // namespace pgmedit
