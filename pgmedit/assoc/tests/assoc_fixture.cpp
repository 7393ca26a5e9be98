#include "assoc_fixture.h"

namespace assoc_fixture {

void FillNode(prolarch::dao::Database& db) {
  db.ExecuteScript(R"sql(
    INSERT INTO [QX7391DeviceType] ([Type ID], [Description], [DaType]) VALUES
      (201, 'TEST DET', 60), (202, 'TEST MOD', 80), (203, 'FWD ZONE', 125), (204, 'REV ZONE', 126),
      (205, 'LOW MOD', 30);
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID],
        [Device Label], [CBE], [Annunciator Panel Map], [Annunciator Point Map]) VALUES
      (1, 1, 0, 1, 3, 203, 'ZONE ONE', '()', 0, 0),
      (1, 1, 0, 2, 3, 204, NULL, 'OR(L1D2)', 0, 0),
      (1, 1, 0, 3, 3, 203, NULL, '()', 0, 0),
      (1, 1, 1, 1, 1, 201, 'LOBBY', '(Z1)', 1, 1),
      (1, 1, 1, 2, 1, 201, 'STAIR', '(Z2)', 0, 0),
      (1, 1, 1, 10, 1, 201, NULL, '(Z1)', 0, 0),
      (1, 1, 1, 1, 2, 202, 'BELLS', '(Z1)', 1, 2),
      (1, 1, 1, 2, 2, 205, NULL, '(Z2)', 0, 5);
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) VALUES (1, 1, 1);
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
      VALUES (1, 1, 1, 1, 201);
    INSERT INTO [AnnunciatorErrors] ([NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number])
      VALUES (1, 1, 1, 2, 4);
    INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message]) VALUES
      (1, 1, 1, 2, 1, 'FIRST'), (1, 1, 1, 2, 1, 'SECOND'), (1, 1, 1, 2, 1, 'THIRD');
  )sql");
}

void AddRows(prolarch::dao::Database& db, const std::vector<Row>& rows) {
  for (const Row& r : rows)
    db.Execute(
        "INSERT INTO [Associations] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [aNetworkID], "
        "[aNode ID], [aLoop ID], [aDevice ID], [aType ID], [Relationship]) VALUES (1, 1, ?, ?, ?, 1, 1, ?, ?, ?, ?)",
        {r.own.loop, r.own.device, pgmedit::StoredType(r.own.type), r.referenced.loop, r.referenced.device,
         pgmedit::StoredType(r.referenced.type),
         r.relationship ? prolarch::dao::Value(*r.relationship) : prolarch::dao::Value()});
}

}  // namespace assoc_fixture
