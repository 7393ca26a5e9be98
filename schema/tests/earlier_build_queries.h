#pragma once
#include <utility>

#include <prolarch/dao/database.h>

// The queries of the template as an earlier build of this release wrote them, with the same
// version and stamp as today's template: for the tests that hold today's queries to the same
// results and that bring such a file up.
namespace prolarch::schema::test {

// The status of annunciator points through one UNION of installed and mapped points, which SQLite
// reads for every node of the file whatever node its reader asks for.
inline constexpr const char* kEarlierAnnunciatorPointStatus = R"(
CREATE VIEW [Annunciator Point Status] AS
SELECT s.[NetworkID], s.[Node ID], s.[Annunciator ID], s.[Point ID], s.[Annun Type],
       s.[Annunciator Installed], s.[Point Installed], s.[Reserved], s.[Mapped Points],
       CASE WHEN s.[Annunciator Installed] AND s.[Point Installed] AND NOT s.[Reserved] AND s.[Mapped Points] = 0
            THEN -1 ELSE 0 END AS [Free]
FROM (
  SELECT k.[NetworkID], k.[Node ID], k.[Annunciator ID], k.[Point ID],
         p.[Type ID] AS [Annun Type],
         CASE WHEN EXISTS (SELECT 1 FROM [QX7391 Annunciators] a
                           WHERE a.[NetworkID] = k.[NetworkID] AND a.[Node ID] = k.[Node ID]
                             AND a.[Annunciator ID] = k.[Annunciator ID]) THEN -1 ELSE 0 END AS [Annunciator Installed],
         CASE WHEN p.[Point ID] IS NULL THEN 0 ELSE -1 END AS [Point Installed],
         CASE WHEN k.[Point ID] BETWEEN 1 AND 8 AND EXISTS (
                SELECT 1 FROM [QX7391 System Data] n
                WHERE n.[NetworkID] = k.[NetworkID] AND n.[Node ID] = k.[Node ID]
                  AND n.[DIALCOM Address] > 0 AND n.[DIALCOM Address] = k.[Annunciator ID]) THEN -1 ELSE 0 END AS [Reserved],
         (SELECT count(*) FROM [QX7391 Device Data] d
          WHERE d.[NetworkID] = k.[NetworkID] AND d.[Node ID] = k.[Node ID]
            AND d.[Annunciator Panel Map] = k.[Annunciator ID] AND d.[Annunciator Point Map] = k.[Point ID]) AS [Mapped Points]
  FROM (SELECT [NetworkID], [Node ID], [Annunciator ID], [Point ID] FROM [QX7391 Annunciator Points]
        UNION
        SELECT [NetworkID], [Node ID], [Annunciator Panel Map], [Annunciator Point Map] FROM [QX7391 Device Data]
        WHERE [Annunciator Panel Map] <> 0 OR [Annunciator Point Map] <> 0) k
  LEFT JOIN [QX7391 Annunciator Points] p
    ON p.[NetworkID] = k.[NetworkID] AND p.[Node ID] = k.[Node ID]
   AND p.[Annunciator ID] = k.[Annunciator ID] AND p.[Point ID] = k.[Point ID]
) s
)";

// Two steps of the program check that named the [Owner Class] subquery twice in a row's test.
inline constexpr const char* kEarlierAssociationsPreQuery = R"(UPDATE [Associations] SET [Relationship] = 1
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] IN (1, 2)
                      AND ([Owner Class] IS NULL OR [Owner Class] > 55)))";
inline constexpr const char* kEarlierAssociationsPreQuerySameFzone = R"(UPDATE [Associations] SET [Relationship] = 1
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] = 3
                      AND ([Owner Class] IS NULL OR [Owner Class] <> 126)))";

// Replaces the file's queries with the earlier build's.
inline void WriteEarlierBuildQueries(dao::Database& db) {
  db.Execute("DROP VIEW [Annunciator Point Status]");
  db.Execute(kEarlierAnnunciatorPointStatus);
  for (auto [name, sql] : {std::pair{"AssociationsPreQuery", kEarlierAssociationsPreQuery},
                           std::pair{"AssociationsPreQuerySameFzone", kEarlierAssociationsPreQuerySameFzone}})
    db.Execute("UPDATE [Saved Queries] SET [SQL] = ? WHERE [Name] = ?", {dao::Value(sql), dao::Value(name)});
}

}  // namespace prolarch::schema::test
