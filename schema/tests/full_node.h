#pragma once
#include <string>

#include <prolarch/dao/database.h>

// A node with every point a panel can hold, written into a database made from the template: for
// the tests and benchmarks that need a database at its largest.
namespace prolarch::schema::test {

// One full node: 10 loops of 99 detectors and 99 modules, 240 zones, 32 annunciators of 64 points.
inline void WriteFullNode(dao::Database& db, int networkId, int nodeId) {
  const std::string node = std::to_string(networkId) + ", " + std::to_string(nodeId);
  db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (" + node + ")");
  db.Execute("WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10) "
             "INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) SELECT " + node + ", n FROM L");
  db.Execute("WITH RECURSIVE L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10), "
             "D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99), K(t, typeId, cbe) AS (VALUES (1, 5, '()'), (2, 14, 'OR()')) "
             "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE], [Device Label]) "
             "SELECT " + node + ", L.n, D.n, K.t, K.typeId, K.cbe, 'POINT ' || L.n || '-' || D.n FROM L, D, K");
  db.Execute("WITH RECURSIVE Z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Z WHERE n < 240) "
             "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID]) "
             "SELECT " + node + ", 0, n, 3, CASE WHEN n <= 200 THEN 22 ELSE 23 END FROM Z");
  db.Execute("WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32) "
             "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) SELECT " + node + ", n FROM A");
  db.Execute("WITH RECURSIVE A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32), "
             "P(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM P WHERE n < 64) "
             "INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID]) "
             "SELECT " + node + ", A.n, P.n, 32 FROM A, P");
}

}  // namespace prolarch::schema::test
