#include "session/node_edit_watch.h"

#include <string>
#include <string_view>
#include <vector>

#include <prolarch/dao/recordset.h>

#include "session/node_data.h"
#include "session/node_rows.h"

namespace pgmedit {
namespace {

// FNV-1a, 64 bits.
constexpr uint64_t kDigestStart = 14695981039346656037ull;
uint64_t Mix(uint64_t digest, const void* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) digest = (digest ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
  return digest;
}
template <typename T>
uint64_t Mix(uint64_t digest, const T& value) {
  return Mix(digest, &value, sizeof value);
}

uint64_t Mix(uint64_t digest, const prolarch::dao::Value& value) {
  using Kind = prolarch::dao::Value::Kind;
  digest = Mix(digest, static_cast<uint8_t>(value.GetKind()));
  switch (value.GetKind()) {
    case Kind::Null: return digest;
    case Kind::Integer: return Mix(digest, value.AsInt64());
    case Kind::Real: return Mix(digest, value.AsDouble());
    case Kind::Text: {
      const std::string_view text = value.TextView();
      return Mix(Mix(digest, text.size()), text.data(), text.size());
    }
  }
  return digest;
}

// The node table that holds the stamp, one row per node.
constexpr size_t kSystemData = 4;
static_assert(std::string_view(kNodeTables[kSystemData]) == "QX7391 System Data");

}  // namespace

NodeEditWatch::NodeEditWatch(prolarch::dao::Database& db, NodeRef node)
    : node_(node), own_(db, std::vector<std::string>(kNodeTables.begin(), kNodeTables.end())) {
  began_ = Read(db);
}

NodeEditWatch::Look NodeEditWatch::Read(prolarch::dao::Database& db) const {
  Look look;
  for (size_t table = 0; table < kNodeTables.size(); ++table) {
    prolarch::dao::Recordset rows = OpenNodeRows(db, kNodeTables[table], node_, "_rowid_ AS [Row Id], *");
    const auto columns = static_cast<int32_t>(rows.Fields().size());
    for (; !rows.Eof(); rows.MoveNext()) {
      uint64_t digest = kDigestStart;
      for (int32_t column = 1; column < columns; ++column) digest = Mix(digest, rows.Field(column));
      look.rows[table][rows.Field(0).AsInt64()] = digest;
      if (table == kSystemData) look.stamp = {rows.Field("Date Stamp"), rows.Field("Time Stamp")};
    }
  }
  return look;
}

bool NodeEditWatch::OthersRowsDiffer(const NodeDigests& a, const NodeDigests& b) const {
  for (size_t table = 0; table < a.size(); ++table) {
    for (const auto& [rowid, digest] : a[table]) {
      if (own_.Wrote(table, rowid)) continue;
      const auto other = b[table].find(rowid);
      if (other == b[table].end() || other->second != digest) return true;
    }
    for (const auto& [rowid, digest] : b[table])
      if (!own_.Wrote(table, rowid) && !a[table].contains(rowid)) return true;
  }
  return false;
}

NodeEditWatch::Look NodeEditWatch::LookAt(prolarch::dao::Database& db) const {
  Look look = Read(db);
  look.writtenByOthers = look.stamp != began_.stamp || OthersRowsDiffer(began_.rows, look.rows);
  return look;
}

bool NodeEditWatch::StillAsSeen(prolarch::dao::Database& db, const Look& seen) const {
  const Look now = Read(db);
  return now.stamp == seen.stamp && !OthersRowsDiffer(seen.rows, now.rows);
}

}  // namespace pgmedit
