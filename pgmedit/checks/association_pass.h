#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

namespace pgmedit {
class LibraryLoader;
}

namespace pgmedit::checks {

// Fills `list` (room for `capacity` entries) with the references of a CBE text as triples
// {kind, loop, number} and an end mark -1, and returns how many triples the text holds, which
// may be more than fit. Empty when the panel model library cannot be called.
using CbeParser = std::function<std::optional<int32_t>(const char* text, int16_t* list, int32_t capacity)>;

// ParseAsciiCBEBounded of the panel model library, bound through the loader at its first call.
CbeParser PanelModelParser(LibraryLoader& loader);

// The node's points with an equation, open from the pass until the chain's third step closes them.
struct PassRecordsets {
  std::optional<prolarch::dao::Recordset> points;
};

enum class PassResult { Complete, Failed };

// Adds one Associations row for every reference of every CBE equation of the node, point by point
// in key order (zones first), in the order of each equation's reference list. The pass ends, failed,
// when the points cannot be read, the table is missing, a row cannot be written or the parser cannot
// be called, and then adds nothing from a list its point did not fill.
// `onOpened(percent)` reports 4 when the points are open and 5 when the table is found. A point whose
// own values would break the table's rules (a file another program wrote) adds no row: it is named
// to `onBrokenPoint` and the pass goes on.
PassResult RunAssociationPass(prolarch::dao::Database& db, int32_t site, int16_t node, const CbeParser& parse,
                              PassRecordsets& open, const std::function<void(int32_t)>& onOpened,
                              const std::function<void(const std::string& point)>& onBrokenPoint);

}  // namespace pgmedit::checks
