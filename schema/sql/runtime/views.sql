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

-- The installed points of installed annunciators that no point of the node shows yet, once for
-- every device type ([Type]) whose points the point's annunciator type can show.
CREATE VIEW [AnnunAssign] AS
SELECT p.[NetworkID], p.[Node ID], p.[Annunciator ID], t.[Type ID] AS [Type], p.[Point ID] AS [Annun Point ID],
       p.[Type ID] AS [Annun Type]
FROM [QX7391 Annunciator Points] p
JOIN [QX7391 Annunciators] a
  ON a.[NetworkID] = p.[NetworkID] AND a.[Node ID] = p.[Node ID] AND a.[Annunciator ID] = p.[Annunciator ID]
JOIN [QX7391DeviceType] t ON t.[Annun Type] = p.[Type ID]
WHERE NOT EXISTS (SELECT 1 FROM [QX7391 Device Data] d
                  WHERE d.[NetworkID] = p.[NetworkID] AND d.[Node ID] = p.[Node ID]
                    AND d.[Annunciator Panel Map] = p.[Annunciator ID] AND d.[Annunciator Point Map] = p.[Point ID])
ORDER BY p.[NetworkID], p.[Node ID], p.[Annunciator ID], p.[Point ID], t.[Type ID];

-- The program check's point errors, each point named in the tree's text form ([Devtxt]).
CREATE VIEW [DaErrors_Query] AS
SELECT e.*,
       CASE e.[Type ID] WHEN 3 THEN printf('Z%03d', e.[Device ID])
                        WHEN 1 THEN printf('L%02dD%02d', e.[Loop ID], e.[Device ID])
                        ELSE printf('L%02dM%02d', e.[Loop ID], e.[Device ID]) END AS [Devtxt]
FROM [DaErrors] e;

CREATE VIEW [AnnunciatorErrors_Query] AS SELECT * FROM [AnnunciatorErrors];

-- Fire alarm points (types of groups 1 and 4 but 41 and 56) that still track, of every node.
CREATE VIEW [qryCheckForAlarmPointTracking] AS
SELECT d.*
FROM [QX7391 Device Data] d JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID]
WHERE d.[Tracking] <> 0 AND t.[Group ID] IN (1, 4) AND t.[Type ID] NOT IN (41, 56);

-- The comparison reports' points, filtered by [Loop ID], and annunciator points, by [Annun ID].
CREATE VIEW [Compare Devices] AS
SELECT d.*, t.[Description]
FROM [QX7391 Device Data] d LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID];

CREATE VIEW [Compare AnnunciatorPoints] AS
SELECT p.*, p.[Annunciator ID] AS [Annun ID], p.[Point ID] AS [Annun Point ID], t.[Description]
FROM [QX7391 Annunciator Points] p LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = p.[Type ID];
