#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// Whether a site is listed in "Network" of the administration database (the kind 1 binding),
// by its [NetworkID], [IpAddress] or [Name]. `found` becomes 1 or 0 and the result is 1; the
// text is bound as a value, so any character may stand in it. An address that the search
// (which ignores case) does not find is also sought byte for byte among the stored rows.
//
// 6 when the manager lock is not obtained (with a "Mutex error in ..." line), the open's result
// (10, 15), 16 when another connection holds the database and 3 after any other database error,
// each after a line "Error in ..." with the error's number; `found` is then untouched.

PROLARCH_EXPORT LEDGERIO_MGR_ERR FindSiteIdInAdminNetworkTable(int32_t siteId, int32_t* found);
PROLARCH_EXPORT LEDGERIO_MGR_ERR FindSiteIpAddressInAdminNetworkTable(const char* ipAddress, int32_t* found);
PROLARCH_EXPORT LEDGERIO_MGR_ERR FindSiteNameInAdminNetworkTable(const char* siteName, int32_t* found);
