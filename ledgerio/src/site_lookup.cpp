#include <prolarch/ledgerio/site_lookups.h>

#include <string>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "network_rows.h"
#include "own_lines.h"

namespace ledgerio {
namespace {

constexpr const char* kNetworkTable = "Network";

// The finder's own lines: "Mutex error in <name>." and "Error in <name>, DBERR: <number>, <what>".
OwnLines FinderLines(const char* name, const char* what, const std::string& sought) {
  return {[name] { prolarch::DebugLine("Mutex error in %s.", name); },
          [name, what, sought](int32_t number) { prolarch::DebugLine("Error in %s, DBERR: %d, %s: %s", name, number, what, sought.c_str()); }};
}

// Looks the value up in the column of "Network"; `alsoByBytes` also compares every stored text
// with the sought one byte for byte when the search finds nothing.
LEDGERIO_MGR_ERR FindSite(const OwnLines& lines, const char* column, const Value& sought, bool alsoByBytes,
                          int32_t* found) {
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_ADMIN), kLockedAs16, lines, [&](Database& db) {
    Recordset rs = OpenTable(db, kNetworkTable, kDenyWrite);
    bool match = rs.FindFirst(KeyCriteria({column}), {sought});
    if (!match && alsoByBytes && !sought.IsNull() && !(rs.Bof() && rs.Eof())) {
      for (rs.MoveFirst(); !rs.Eof() && !match; rs.MoveNext()) {
        const Value stored = rs.Field(column);
        match = !stored.IsNull() && stored.AsText() == sought.TextView();
      }
    }
    rs.Close();
    if (found) *found = match ? 1 : 0;
    return LEDGERIO_MGR_SUCCESS;
  });
}

Value TextOrNull(const char* text) { return text ? Value(text) : Value(); }

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR FindSiteIdInAdminNetworkTable(int32_t siteId, int32_t* found) {
  return FindSite(FinderLines("FindSiteIdInAdminNetworkTable", "SiteId", std::to_string(siteId)), "NetworkID",
                  Value(siteId), false, found);
}

LEDGERIO_MGR_ERR FindSiteIpAddressInAdminNetworkTable(const char* ipAddress, int32_t* found) {
  return FindSite(FinderLines("FindSiteIpAddressInAdminNetworkTable", "IpAddress", ipAddress ? ipAddress : ""),
                  "IpAddress", TextOrNull(ipAddress), true, found);
}

LEDGERIO_MGR_ERR FindSiteNameInAdminNetworkTable(const char* siteName, int32_t* found) {
  return FindSite(FinderLines("FindSiteNameInAdminNetworkTable", "SiteName", siteName ? siteName : ""), "Name",
                  TextOrNull(siteName), false, found);
}
