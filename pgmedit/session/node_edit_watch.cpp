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
  began_ = Read(db, stamp_);
}

NodeEditWatch::NodeDigests NodeEditWatch::Read(prolarch::dao::Database& db, Stamp& stamp) const {
  NodeDigests digests;
  stamp = {};
  for (size_t table = 0; table < kNodeTables.size(); ++table) {
    prolarch::dao::Recordset rows = OpenNodeRows(db, kNodeTables[table], node_, "_rowid_ AS [Row Id], *");
    const auto columns = static_cast<int32_t>(rows.Fields().size());
    for (; !rows.Eof(); rows.MoveNext()) {
      uint64_t digest = kDigestStart;
      for (int32_t column = 1; column < columns; ++column) digest = Mix(digest, rows.Field(column));
      digests[table][rows.Field(0).AsInt64()] = digest;
      if (table == kSystemData) stamp = {rows.Field("Date Stamp"), rows.Field("Time Stamp")};
    }
  }
  return digests;
}

NodeEditWatch::Look NodeEditWatch::LookAt(prolarch::dao::Database& db) const {
  Stamp stamp;
  const NodeDigests now = Read(db, stamp);
  Look look{.writtenByOthers = stamp != stamp_, .rows = Mix(Mix(kDigestStart, stamp.date), stamp.time)};
  for (size_t table = 0; table < now.size(); ++table) {
    for (const auto& [rowid, digest] : now[table]) {
      if (own_.Wrote(table, rowid)) continue;
      // Independent of the order in which the rows come.
      look.rows += Mix(Mix(Mix(kDigestStart, table), rowid), digest);
      const auto began = began_[table].find(rowid);
      if (began == began_[table].end() || began->second != digest) look.writtenByOthers = true;
    }
    for (const auto& [rowid, digest] : began_[table])
      if (!own_.Wrote(table, rowid) && !now[table].contains(rowid)) look.writtenByOthers = true;
  }
  return look;
}

}  // namespace pgmedit
