-- Saved queries that programs open as row sources. A program filters them with its own WHERE
-- text; those it changes rows through carry INSTEAD OF triggers onto their table.

-- The node list, the scratch node (site 0, node 0) first.
CREATE VIEW [NodeSort] AS
SELECT [NetworkID], [Node ID], [Job Name], [Backup Network], [Backup Node]
FROM [QX7391 System Data]
ORDER BY [NetworkID], [Node ID];

-- The five node tables column for column, for copying the scratch node into another file.
CREATE VIEW [FixNodes] AS SELECT * FROM [QX7391 System Data];
CREATE VIEW [FixLoops] AS SELECT * FROM [QX7391 Loop Data];
CREATE VIEW [FixDevices] AS SELECT * FROM [QX7391 Device Data];
CREATE VIEW [FixAnnunciators] AS SELECT * FROM [QX7391 Annunciators];
CREATE VIEW [FixAnnunciatorPoints] AS SELECT * FROM [QX7391 Annunciator Points];

-- The points of the point windows, reports and association tree: every column of the point, its
-- type's description and class, and its count of program-check errors. A point can be deleted
-- through it.
CREATE VIEW [Device_Query] AS
SELECT d.*, t.[Description], t.[DaType], d.[CBE] AS [CBE_Ascii],
       (SELECT count(*) FROM [DaErrors] e
        WHERE e.[NetworkID] = d.[NetworkID] AND e.[Node ID] = d.[Node ID] AND e.[Loop ID] = d.[Loop ID]
          AND e.[Type ID] = d.[Type] AND e.[Device ID] = d.[Device ID]) AS [Error Count]
FROM [QX7391 Device Data] d LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID];

CREATE TRIGGER [Device_Query delete] INSTEAD OF DELETE ON [Device_Query]
BEGIN
  DELETE FROM [QX7391 Device Data]
  WHERE [NetworkID] = OLD.[NetworkID] AND [Node ID] = OLD.[Node ID] AND [Loop ID] = OLD.[Loop ID]
    AND [Type] = OLD.[Type] AND [Device ID] = OLD.[Device ID];
END;

-- The annunciator points with their type's description. The annunciator page adds, edits and
-- deletes points through it.
CREATE VIEW [Annunciator_Query] AS
SELECT p.*, t.[Description]
FROM [QX7391 Annunciator Points] p LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = p.[Type ID];

-- A value left out of the insert keeps the table's default.
CREATE TRIGGER [Annunciator_Query insert] INSTEAD OF INSERT ON [Annunciator_Query]
BEGIN
  INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID])
  VALUES (coalesce(NEW.[NetworkID], 0), NEW.[Node ID], NEW.[Annunciator ID], NEW.[Point ID]);
  UPDATE [QX7391 Annunciator Points]
  SET [Type ID] = coalesce(NEW.[Type ID], [Type ID]),
      [Red LED] = coalesce(NEW.[Red LED], [Red LED]),
      [Yellow LED] = coalesce(NEW.[Yellow LED], [Yellow LED]),
      [ReadRequestNumber] = coalesce(NEW.[ReadRequestNumber], [ReadRequestNumber])
  WHERE [NetworkID] = coalesce(NEW.[NetworkID], 0) AND [Node ID] = NEW.[Node ID]
    AND [Annunciator ID] = NEW.[Annunciator ID] AND [Point ID] = NEW.[Point ID];
END;

CREATE TRIGGER [Annunciator_Query update] INSTEAD OF UPDATE ON [Annunciator_Query]
BEGIN
  UPDATE [QX7391 Annunciator Points]
  SET [NetworkID] = NEW.[NetworkID], [Node ID] = NEW.[Node ID], [Annunciator ID] = NEW.[Annunciator ID],
      [Point ID] = NEW.[Point ID], [Type ID] = NEW.[Type ID], [Red LED] = NEW.[Red LED],
      [Yellow LED] = NEW.[Yellow LED], [ReadRequestNumber] = NEW.[ReadRequestNumber]
  WHERE [NetworkID] = OLD.[NetworkID] AND [Node ID] = OLD.[Node ID]
    AND [Annunciator ID] = OLD.[Annunciator ID] AND [Point ID] = OLD.[Point ID];
END;

CREATE TRIGGER [Annunciator_Query delete] INSTEAD OF DELETE ON [Annunciator_Query]
BEGIN
  DELETE FROM [QX7391 Annunciator Points]
  WHERE [NetworkID] = OLD.[NetworkID] AND [Node ID] = OLD.[Node ID]
    AND [Annunciator ID] = OLD.[Annunciator ID] AND [Point ID] = OLD.[Point ID];
END;

-- The points mapped to an annunciator point, each named in the tree's text form ([Dev]).
CREATE VIEW [AnnunFindDevices] AS
SELECT d.[NetworkID], d.[Node ID], d.[Loop ID], d.[Device ID], d.[Type], d.[Device Label],
       d.[Annunciator Panel Map], d.[Annunciator Point Map],
       CASE d.[Type] WHEN 3 THEN printf('Z%03d', d.[Device ID])
                     WHEN 1 THEN printf('L%02dD%02d', d.[Loop ID], d.[Device ID])
                     ELSE printf('L%02dM%02d', d.[Loop ID], d.[Device ID]) END AS [Dev]
FROM [QX7391 Device Data] d
WHERE d.[Annunciator Panel Map] > 0 AND d.[Annunciator Point Map] > 0;

-- Every annunciator point of a node that is installed or that a point is mapped to, with the one
-- rule on annunciator points that the point editor and the program check share. A point of a
-- device type suits an annunciator point when the type's [Annun Type] is the annunciator point's
-- [Type ID]. The DIALCOM communicator reserves points 1 to 8 of the annunciator that the node's
-- [DIALCOM Address] names. An annunciator point is free when it and its annunciator are
-- installed, it is not reserved and no point of the node is mapped to it.
-- The points are the mapped ones, counted by a grouping, and apart the installed ones that no point
-- is mapped to (UNION ALL): SQLite carries a reader's node condition into both, so that reading one
-- node never computes the status of every node of the file, and computes each point's status once
-- however many rules a reader tests on it. A mapping without a panel or a point names no
-- annunciator point.
CREATE VIEW [Annunciator Point Status] AS
SELECT k.[NetworkID], k.[Node ID], k.[Annunciator ID], k.[Point ID], k.[Annun Type],
       CASE WHEN a.[Annunciator ID] IS NULL THEN 0 ELSE -1 END AS [Annunciator Installed],
       k.[Point Installed],
       CASE WHEN k.[Point ID] BETWEEN 1 AND 8 AND n.[Node ID] IS NOT NULL THEN -1 ELSE 0 END AS [Reserved],
       k.[Mapped Points],
       CASE WHEN a.[Annunciator ID] IS NOT NULL AND k.[Point Installed] AND k.[Mapped Points] = 0
                 AND NOT (k.[Point ID] BETWEEN 1 AND 8 AND n.[Node ID] IS NOT NULL)
            THEN -1 ELSE 0 END AS [Free]
FROM (
  SELECT m.[NetworkID], m.[Node ID], m.[Annunciator Panel Map] AS [Annunciator ID], m.[Annunciator Point Map] AS [Point ID],
         p.[Type ID] AS [Annun Type], CASE WHEN p.[Point ID] IS NULL THEN 0 ELSE -1 END AS [Point Installed],
         count(*) AS [Mapped Points]
  FROM [QX7391 Device Data] m
  LEFT JOIN [QX7391 Annunciator Points] p
    ON p.[NetworkID] = m.[NetworkID] AND p.[Node ID] = m.[Node ID]
   AND p.[Annunciator ID] = m.[Annunciator Panel Map] AND p.[Point ID] = m.[Annunciator Point Map]
  WHERE (m.[Annunciator Panel Map] <> 0 OR m.[Annunciator Point Map] <> 0 OR p.[Point ID] IS NOT NULL)
    AND m.[Annunciator Panel Map] IS NOT NULL AND m.[Annunciator Point Map] IS NOT NULL
  GROUP BY m.[NetworkID], m.[Node ID], m.[Annunciator Panel Map], m.[Annunciator Point Map]
  UNION ALL
  SELECT p.[NetworkID], p.[Node ID], p.[Annunciator ID], p.[Point ID], p.[Type ID], -1, 0
  FROM [QX7391 Annunciator Points] p
  WHERE NOT EXISTS (SELECT 1 FROM [QX7391 Device Data] d
                    WHERE d.[NetworkID] = p.[NetworkID] AND d.[Node ID] = p.[Node ID]
                      AND d.[Annunciator Panel Map] = p.[Annunciator ID] AND d.[Annunciator Point Map] = p.[Point ID])) k
LEFT JOIN [QX7391 Annunciators] a
  ON a.[NetworkID] = k.[NetworkID] AND a.[Node ID] = k.[Node ID] AND a.[Annunciator ID] = k.[Annunciator ID]
LEFT JOIN [QX7391 System Data] n
  ON n.[NetworkID] = k.[NetworkID] AND n.[Node ID] = k.[Node ID] AND n.[DIALCOM Address] > 0 AND n.[DIALCOM Address] = k.[Annunciator ID];

-- The free annunciator points of each node, once for every device type ([Type]) that suits it.
CREATE VIEW [AnnunAssign] AS
SELECT s.[NetworkID], s.[Node ID], s.[Annunciator ID], t.[Type ID] AS [Type], s.[Point ID] AS [Annun Point ID],
       s.[Annun Type]
FROM [Annunciator Point Status] s
JOIN [QX7391DeviceType] t ON t.[Annun Type] = s.[Annun Type]
WHERE s.[Free] <> 0
ORDER BY s.[NetworkID], s.[Node ID], s.[Annunciator ID], s.[Point ID], t.[Type ID];

-- The number of loops of each node's panel: four when the node is not marked a QX7391 (its
-- [QX7391 Database] false or empty), ten otherwise.
CREATE VIEW [Node Layout] AS
SELECT [NetworkID], [Node ID], CASE WHEN coalesce([QX7391 Database], 0) = 0 THEN 4 ELSE 10 END AS [Loops]
FROM [QX7391 System Data];

-- The association rows with the device-type class ([DaType]) of their own point, by which the
-- program check tells forward from reverse equations; [Owner Class] is empty for a point whose
-- type is not in the catalogue. Joined rather than a subquery a row: SQLite runs the joins' lookups
-- at half the cost.
CREATE VIEW [Association Owners] AS
SELECT a.rowid AS [Row], a.[NetworkID], a.[Node ID], a.[Loop ID], a.[Device ID], a.[Type ID], t.[DaType] AS [Owner Class]
FROM [Associations] a
LEFT JOIN [QX7391 Device Data] d
  ON d.[NetworkID] = a.[NetworkID] AND d.[Node ID] = a.[Node ID] AND d.[Loop ID] = a.[Loop ID]
 AND d.[Type] = a.[Type ID] AND d.[Device ID] = a.[Device ID]
LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID];

-- The program check's point errors, each point named in the tree's text form ([Devtxt]), in the
-- order of the points' texts and, for one point, in the order the check found them.
CREATE VIEW [DaErrors_Query] AS
SELECT e.*,
       CASE e.[Type ID] WHEN 3 THEN printf('Z%03d', e.[Device ID])
                        WHEN 1 THEN printf('L%02dD%02d', e.[Loop ID], e.[Device ID])
                        ELSE printf('L%02dM%02d', e.[Loop ID], e.[Device ID]) END AS [Devtxt]
FROM [DaErrors] e
ORDER BY [Devtxt], e.rowid;

CREATE VIEW [AnnunciatorErrors_Query] AS
SELECT * FROM [AnnunciatorErrors]
ORDER BY [NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number];

-- Fire alarm points (types of groups 1 and 4 but 41 and 56) that still track, of every node.
CREATE VIEW [qryCheckForAlarmPointTracking] AS
SELECT d.*
FROM [QX7391 Device Data] d JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID]
WHERE d.[Tracking] <> 0 AND t.[Group ID] IN (1, 4) AND t.[Type ID] NOT IN (41, 56);

-- The comparison reports' rows. The work file holds node A as [Node ID] 1 and node B as 2, each
-- row naming its side. Points carry the comparison's [CompareDiff] mark; for loops, annunciators
-- and annunciator points, which have no mark of their own, [CompareDiff] is 1 when the other
-- node has no row of the same address with the same settings.
CREATE VIEW [Compare Devices] AS
SELECT d.*, t.[Description], CASE d.[Node ID] WHEN 1 THEN 'A' WHEN 2 THEN 'B' ELSE '' END AS [Side]
FROM [QX7391 Device Data] d LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID];

CREATE VIEW [Compare AnnunciatorPoints] AS
SELECT p.*, p.[Annunciator ID] AS [Annun ID], p.[Point ID] AS [Annun Point ID], t.[Description],
       CASE p.[Node ID] WHEN 1 THEN 'A' WHEN 2 THEN 'B' ELSE '' END AS [Side],
       CASE WHEN EXISTS (SELECT 1 FROM [QX7391 Annunciator Points] o
                         WHERE o.[Node ID] = 3 - p.[Node ID] AND o.[Annunciator ID] = p.[Annunciator ID]
                           AND o.[Point ID] = p.[Point ID] AND o.[Type ID] IS p.[Type ID]
                           AND o.[Red LED] IS p.[Red LED] AND o.[Yellow LED] IS p.[Yellow LED])
            THEN 0 ELSE 1 END AS [CompareDiff]
FROM [QX7391 Annunciator Points] p LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = p.[Type ID];

CREATE VIEW [Compare Loops] AS
SELECT l.*, CASE l.[Node ID] WHEN 1 THEN 'A' WHEN 2 THEN 'B' ELSE '' END AS [Side],
       CASE WHEN EXISTS (SELECT 1 FROM [QX7391 Loop Data] o
                         WHERE o.[Node ID] = 3 - l.[Node ID] AND o.[Loop ID] = l.[Loop ID]
                           AND o.[Style4/6] IS l.[Style4/6] AND o.[DetectorMode] IS l.[DetectorMode]
                           AND o.[ModuleMode] IS l.[ModuleMode])
            THEN 0 ELSE 1 END AS [CompareDiff]
FROM [QX7391 Loop Data] l;

CREATE VIEW [Compare Annunciators] AS
SELECT a.*, CASE a.[Node ID] WHEN 1 THEN 'A' WHEN 2 THEN 'B' ELSE '' END AS [Side],
       CASE WHEN EXISTS (SELECT 1 FROM [QX7391 Annunciators] o
                         WHERE o.[Node ID] = 3 - a.[Node ID] AND o.[Annunciator ID] = a.[Annunciator ID]
                           AND o.[Label] IS a.[Label] COLLATE BINARY)
            THEN 0 ELSE 1 END AS [CompareDiff]
FROM [QX7391 Annunciators] a;
