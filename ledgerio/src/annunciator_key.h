#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/read_status_data.h>

#include <string>

#include "field_values.h"
#include "keyed_upsert.h"

// The keys of the annunciator tables, the same for both panel models: a panel by site, node
// and [Annunciator ID], a point further by [Point ID].
namespace ledgerio {

inline const std::string kPanelKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Annunciator ID"});
inline const std::string kAnnunPointKeyCriteria = KeyCriteria({"NetworkID", "Node ID", "Annunciator ID", "Point ID"});

// Puts the recordset in the edit of the panel's row, or in the adding of a new one, with its key set.
inline void EditOrAddPanel(Recordset& rs, const READ_STATUS_DATA& panel) {
  EditOrAdd(rs, kPanelKeyCriteria, {Value(panel.networkId), Value(panel.node), Value(panel.addr1)});
  rs.SetField("NetworkID", Value(panel.networkId));
  rs.SetField("Node ID", Integer16(panel.node));
  rs.SetField("Annunciator ID", Integer16(panel.addr1));
}

// The same for the point's row.
inline void EditOrAddAnnunPoint(Recordset& rs, const READ_STATUS_DATA& point) {
  EditOrAdd(rs, kAnnunPointKeyCriteria,
            {Value(point.networkId), Value(point.node), Value(point.addr1), Value(point.addr2)});
  rs.SetField("NetworkID", Value(point.networkId));
  rs.SetField("Node ID", Integer16(point.node));
  rs.SetField("Annunciator ID", Integer16(point.addr1));
  rs.SetField("Point ID", Integer16(point.addr2));
}

}  // namespace ledgerio
