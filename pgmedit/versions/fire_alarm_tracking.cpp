#include "versions/fire_alarm_tracking.h"

#include <string>

#include <prolarch/dao/error.h>
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/sql_names.h>

namespace pgmedit::versions {
namespace {

using prolarch::dao::DaoError;
using prolarch::dao::QuoteName;

std::string Nfpa72aNotice(const std::string& node) {
  return "Node: " + node + "\r\n\r\n" + "NFPA 72A selection results in the removal of tracking options " + "\r\n" +
         "    for all currently installed FACP fire alarm points." + "\r\n\r\n";
}


}  // namespace

CopyResult TellNfpa72aNodes(TableCopyFrame& frame, const TableCopier& copier, const TrackingRule& rule, bool& any) {
  try {
    prolarch::dao::Recordset nodes = frame.Source().OpenRecordset(
        "SELECT [Node ID], [NFPA 72A] FROM main." + QuoteName(rule.nodes) + frame.StoredOrder(rule.nodes),
        prolarch::dao::RecordsetType::Snapshot);
    for (; !nodes.Eof(); nodes.MoveNext()) {
      const prolarch::dao::Value marked = nodes.Field("NFPA 72A");
      if (marked.IsNull() || !marked.AsBool()) continue;
      Tell(frame.Context(), Nfpa72aNotice(nodes.Field("Node ID").AsTextOr("")));
      // The node needs the catalogue: without it the copy stops here, where the node asks for it.
      if (!frame.Source().FieldExists(rule.catalogue, rule.typeColumn) ||
          !frame.Source().FieldExists(rule.catalogue, "Group ID"))
        throw DaoError(prolarch::dao::jet::kObjectNotFound,
                       "The database engine cannot find the table or query '" + std::string(rule.catalogue) + "'.");
      any = true;
    }
    return CopyResult::Copied;
  } catch (const DaoError& error) {
    return frame.Report(copier, error);
  }
}

CopyResult ClearFireAlarmTracking(TableCopyFrame& frame, const TableCopier& copier, const TrackingRule& rule) {
  const std::string type = QuoteName(rule.typeColumn);
  try {
    frame.Run("UPDATE work.[QX7391 Device Data] SET [Tracking] = 0 WHERE [Type ID] IN (SELECT " + type +
              " FROM main." + QuoteName(rule.catalogue) + " WHERE " + type + " <> 41 AND " + type +
              " <> 56 AND ([Group ID] = 1 OR [Group ID] = 4))");
    return CopyResult::Copied;
  } catch (const DaoError& error) {
    return frame.Report(copier, error);
  }
}

}  // namespace pgmedit::versions
