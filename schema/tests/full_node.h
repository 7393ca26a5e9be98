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

// Full ten-loop nodes `first` to `last` of site `site` for the program check's heaviest work: 10 loops
// of 99 detectors and 99 modules, 240 zones and 32 annunciators of 64 points, an equation on every
// point, and every detector and module shown on an annunciator point of its kind.
inline void WriteCheckedNodes(dao::Database& db, int site, int first, int last) {
  const std::string network = std::to_string(site);
  const std::string nodes = "N(n) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT n + 1 FROM N WHERE n < " +
                            std::to_string(last) + ")";
  db.ExecuteScript("WITH RECURSIVE " + nodes + R"(
    INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [High Detector Zone], [Low Detector Zone])
    SELECT )" + network + R"(, n, 239, 240 FROM N;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10)
    INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID]) SELECT )" + network + R"(, N.n, L.n FROM N, L;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10),
                   D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    SELECT )" + network + R"(, N.n, L.n, D.n, 1, 5, '(Z' || (((L.n - 1) * 99 + D.n) % 200 + 1) || ' Z239)',
           ((L.n - 1) * 99 + D.n - 1) / 64 + 1, ((L.n - 1) * 99 + D.n - 1) % 64 + 1
    FROM N, L, D;
    WITH RECURSIVE )" + nodes + R"(, L(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM L WHERE n < 10),
                   D(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM D WHERE n < 99)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE],
                                      [Annunciator Panel Map], [Annunciator Point Map])
    SELECT )" + network + R"(, N.n, L.n, D.n, 2, 14, 'OR(Z' || (((L.n - 1) * 99 + D.n) % 240 + 1) || ' L' || L.n || 'D' || D.n || ')',
           (990 + (L.n - 1) * 99 + D.n - 1) / 64 + 1, (990 + (L.n - 1) * 99 + D.n - 1) % 64 + 1
    FROM N, L, D;
    WITH RECURSIVE )" + nodes + R"(, Z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Z WHERE n < 240)
    INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], [CBE])
    SELECT )" + network + R"(, N.n, 0, Z.n, 3, CASE WHEN Z.n <= 200 THEN 22 ELSE 23 END,
           CASE WHEN Z.n <= 200 THEN '(L' || (Z.n % 10 + 1) || 'M' || (Z.n % 99 + 1) || ')' ELSE 'OR(Z' || (Z.n - 200) || ')' END
    FROM N, Z;
    WITH RECURSIVE )" + nodes + R"(, A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32)
    INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID]) SELECT )" + network + R"(, N.n, A.n FROM N, A;
    WITH RECURSIVE )" + nodes + R"(, A(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM A WHERE n < 32),
                   P(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM P WHERE n < 64)
    INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID])
    SELECT )" + network + R"(, N.n, A.n, P.n, CASE WHEN (A.n - 1) * 64 + P.n <= 990 THEN 33 WHEN (A.n - 1) * 64 + P.n <= 1980 THEN 36 ELSE 32 END
    FROM N, A, P;
  )");
}

}  // namespace prolarch::schema::test
