-- Saved queries that take parameters or change rows: one row each, by name, with the statement
-- and its parameters' names, separated by semicolons, in the order in which callers set them by
-- position. A statement names a parameter as :name.
--
-- The node copies (Copy...) put the source node's rows under the destination site and node; a
-- row whose key the destination already holds is replaced by the copy, so that restoring a node
-- from the scratch node brings back its saved values. CopyNodes also records the source in the
-- copy's [Backup Network] and [Backup Node]. A loop copy (CopyLoopDevices) keeps a point that the
-- target loop already has at that address.

CREATE TABLE [Saved Queries] (
  [Name] VARCHAR(64) PRIMARY KEY,
  [SQL] TEXT NOT NULL,
  [Parameters] VARCHAR(255)
);

INSERT INTO [Saved Queries] ([Name], [Parameters], [SQL]) VALUES
  ('CopyNodes', 'SourceNode;DestNode;SourceNetwork;DestNetwork',
   'INSERT OR REPLACE INTO [QX7391 System Data] (
      [NetworkID], [Node ID], [Job Name], [PWRX Installed], [Alarm Verification Time], [Lib Det],
      [Lib Mon], [Lib Ctrl], [Drift Dilution], [Pre Signal Delay], [Silence Inhibit Time],
      [Cut Out Time], [Zone Boundary], [Software Control], [Database Identifier], [Battery Type],
      [Battery Capacity], [Battery Standby], [High Detector Zone], [Low Detector Zone],
      [DIALCOM Address], [Terminal Supervision], [Printer Supervision], [Status Line Enabled],
      [Key Lock], [Local Panel Printer], [Print Control Point], [NONA / NOA Reporting], [Z8 Devices],
      [Screen Saver Enabled], [Multi Line CRT Enabled], [NFPA 72A], [NFPA 72B], [NFPA 72C], [NFPA 72D],
      [NFPA 71], [NFPA RCV], [Event Reminder], [Device Blink], [TXB Ch A Low / High],
      [TXB Ch B Low / High], [Dual Port], [TXB Supports Dual Port], [QB 5512 installed],
      [JCI QB-NET installed], [Printer Error Continue], [Bi-Direction Copy Enabled],
      [Redirect Reports to CRT], [Printer Trouble Inhibit], [Security Module Reporting],
      [Drift Compensation], [Pager], [Modem], [Pre-Alarm], [Rapid Polling Enabled], [RMX Enabled],
      [Database Revision], [Backup Node], [QX7391 Database], [DaylightSaving], [ANX Supervisory],
      [Detector Verification Count], [TimeSync], [AsrLockout], [AsrLanFail], [InternationalAlarm],
      [HighRateBatteryCharge], [ImprovedDiagnosticsPresent], [SignalSilenceInhibitMode], [Time Stamp],
      [Date Stamp], [Backup Network])
    SELECT
      :DestNetwork, :DestNode, [Job Name], [PWRX Installed], [Alarm Verification Time], [Lib Det],
      [Lib Mon], [Lib Ctrl], [Drift Dilution], [Pre Signal Delay], [Silence Inhibit Time],
      [Cut Out Time], [Zone Boundary], [Software Control], [Database Identifier], [Battery Type],
      [Battery Capacity], [Battery Standby], [High Detector Zone], [Low Detector Zone],
      [DIALCOM Address], [Terminal Supervision], [Printer Supervision], [Status Line Enabled],
      [Key Lock], [Local Panel Printer], [Print Control Point], [NONA / NOA Reporting], [Z8 Devices],
      [Screen Saver Enabled], [Multi Line CRT Enabled], [NFPA 72A], [NFPA 72B], [NFPA 72C], [NFPA 72D],
      [NFPA 71], [NFPA RCV], [Event Reminder], [Device Blink], [TXB Ch A Low / High],
      [TXB Ch B Low / High], [Dual Port], [TXB Supports Dual Port], [QB 5512 installed],
      [JCI QB-NET installed], [Printer Error Continue], [Bi-Direction Copy Enabled],
      [Redirect Reports to CRT], [Printer Trouble Inhibit], [Security Module Reporting],
      [Drift Compensation], [Pager], [Modem], [Pre-Alarm], [Rapid Polling Enabled], [RMX Enabled],
      [Database Revision], :SourceNode, [QX7391 Database], [DaylightSaving], [ANX Supervisory],
      [Detector Verification Count], [TimeSync], [AsrLockout], [AsrLanFail], [InternationalAlarm],
      [HighRateBatteryCharge], [ImprovedDiagnosticsPresent], [SignalSilenceInhibitMode], [Time Stamp],
      [Date Stamp], :SourceNetwork
    FROM [QX7391 System Data] WHERE [NetworkID] = :SourceNetwork AND [Node ID] = :SourceNode'),
  ('CopyLoops', 'SourceNode;DestNode;SourceNetwork;DestNetwork',
   'INSERT OR REPLACE INTO [QX7391 Loop Data] (
      [NetworkID], [Node ID], [Loop ID], [Style4/6], [DetectorMode], [ModuleMode])
    SELECT
      :DestNetwork, :DestNode, [Loop ID], [Style4/6], [DetectorMode], [ModuleMode]
    FROM [QX7391 Loop Data] WHERE [NetworkID] = :SourceNetwork AND [Node ID] = :SourceNode'),
  ('CopyDevices', 'SourceNode;DestNode;SourceNetwork;DestNetwork',
   'INSERT OR REPLACE INTO [QX7391 Device Data] (
      [NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Primary Event], [Secondary Event],
      [Type ID], [Trouble Type], [Device Label], [CBE], [CCBE], [Annunciator Panel Map],
      [Annunciator Point Map], [Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity],
      [Forward Activated], [Verification or Silence], [Day/Night Setting or Walktest],
      [Disabled Device or Offhook], [Tracking], [ReadRequestNumber], [CompareDiff])
    SELECT
      :DestNetwork, :DestNode, [Loop ID], [Device ID], [Type], [Primary Event], [Secondary Event],
      [Type ID], [Trouble Type], [Device Label], [CBE], [CCBE], [Annunciator Panel Map],
      [Annunciator Point Map], [Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity],
      [Forward Activated], [Verification or Silence], [Day/Night Setting or Walktest],
      [Disabled Device or Offhook], [Tracking], [ReadRequestNumber], [CompareDiff]
    FROM [QX7391 Device Data] WHERE [NetworkID] = :SourceNetwork AND [Node ID] = :SourceNode'),
  ('CopyAnnunciators', 'SourceNode;DestNode;SourceNetwork;DestNetwork',
   'INSERT OR REPLACE INTO [QX7391 Annunciators] (
      [NetworkID], [Node ID], [Annunciator ID], [Label], [ReadRequestNumber])
    SELECT
      :DestNetwork, :DestNode, [Annunciator ID], [Label], [ReadRequestNumber]
    FROM [QX7391 Annunciators] WHERE [NetworkID] = :SourceNetwork AND [Node ID] = :SourceNode'),
  ('CopyAnnunciatorPoints', 'SourceNode;DestNode;SourceNetwork;DestNetwork',
   'INSERT OR REPLACE INTO [QX7391 Annunciator Points] (
      [NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID], [Red LED], [Yellow LED],
      [ReadRequestNumber])
    SELECT
      :DestNetwork, :DestNode, [Annunciator ID], [Point ID], [Type ID], [Red LED], [Yellow LED],
      [ReadRequestNumber]
    FROM [QX7391 Annunciator Points] WHERE [NetworkID] = :SourceNetwork AND [Node ID] = :SourceNode'),
  ('CopyLoopDevices', 'NID;OLID;LID;TID;SID',
   'INSERT OR IGNORE INTO [QX7391 Device Data] (
      [NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Primary Event], [Secondary Event],
      [Type ID], [Trouble Type], [Device Label], [CBE], [CCBE], [Annunciator Panel Map],
      [Annunciator Point Map], [Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity],
      [Forward Activated], [Verification or Silence], [Day/Night Setting or Walktest],
      [Disabled Device or Offhook], [Tracking], [ReadRequestNumber], [CompareDiff])
    SELECT
      [NetworkID], [Node ID], :LID, [Device ID], [Type], [Primary Event], [Secondary Event], [Type ID],
      [Trouble Type], [Device Label], [CBE], [CCBE], [Annunciator Panel Map], [Annunciator Point Map],
      [Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity], [Forward Activated],
      [Verification or Silence], [Day/Night Setting or Walktest], [Disabled Device or Offhook],
      [Tracking], [ReadRequestNumber], [CompareDiff]
    FROM [QX7391 Device Data]
    WHERE [NetworkID] = :SID AND [Node ID] = :NID AND [Loop ID] = :OLID AND [Type] = :TID'),
  ('qrySys2Loop', 'id;networkNum',
   'SELECT * FROM [QX7391 Loop Data] WHERE [Node ID] = :id AND [NetworkID] = :networkNum ORDER BY [Loop ID]'),
  ('qryUpdateTrackingForFireAlarmPoints', NULL,
   'UPDATE [QX7391 Device Data] SET [Tracking] = 0
    WHERE [Tracking] <> 0 AND [Type ID] IN (SELECT [Type ID] FROM [qryCheckForAlarmPointTracking])'),
  ('GetDisplayableReportModules', 'networkNum;nodeID',
   'SELECT d.* FROM [QX7391 Device Data] d JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID]
    WHERE d.[NetworkID] = :networkNum AND d.[Node ID] = :nodeID AND d.[Type] = 2 AND t.[Displayable] <> 0
    ORDER BY d.[Loop ID], d.[Device ID]'),
  ('qryGetDiagnosticNodes', 'NetNum',
   'SELECT DISTINCT [NodeID] AS [nodeID]
    FROM (SELECT [NetworkID], [NodeID] FROM [QX7391DiagMain]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagCbeErrs]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagRebootTimes]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagSoftwareClearTimes]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagTypeIdErrs]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagValidPatterns]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagCommFailMessages]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagCommErrs]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagAssemblyErrs]
      UNION ALL SELECT [NetworkID], [NodeID] FROM [QX7391DiagOverflow])
    WHERE [NetworkID] = :NetNum
    ORDER BY [nodeID]'),
  ('qryGetDiagnosticNodeData', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagMain] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum'),
  ('qryGetDiagnosticCbeErrors', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagCbeErrs] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [TypeOfDevice], [LoopID]'),
  ('qryGetDaignosticRebootTimes', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagRebootTimes] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [TypeOfReboot], [ArrayIdx]'),
  ('qryGetDiagnosticSoftwareClearTimes', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagSoftwareClearTimes] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [ArrayIdx]'),
  ('qryGetDiagnosticTypeIdErrors', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagTypeIdErrs] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [TypeOfDevice], [LoopID]'),
  ('qryGetDiagnosticValidPatterns', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagValidPatterns] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [Assembly], [Bank], [ValidPattern]'),
  ('qryGetDiagnosticCommFailMessages', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagCommFailMessages] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [FailMessageIdx], [MessageDestination]'),
  ('qryGetDiagnosticCommErrors', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagCommErrs] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [TypeOfCommErr], [Assembly]'),
  ('qryGetDiagnosticAssemblyErrors', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagAssemblyErrs] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [Assembly]'),
  ('qryGetDiagnosticOverflowData', 'NetNum;NodeNum',
   'SELECT * FROM [QX7391DiagOverflow] WHERE [NetworkID] = :NetNum AND [NodeID] = :NodeNum ORDER BY [Assembly]');

-- The program check's chain, in the order the check runs it, each with its parameters in the order
-- the check sets them by position. pgmedit/checks/CHECK_RULES.md says what each one judges and why.
-- The check empties the four check tables first, so every row they hold is of the node under check.
INSERT INTO [Saved Queries] ([Name], [Parameters], [SQL]) VALUES
  -- A detector names the High or Low Detector Zone to take its day/night sensitivity, not to
  -- activate it: those references are no associations. Point number 0 names no zone.
  ('AssociationsRemoveDevice', 'NodeID;LoopID;DeviceID;TypeID;NetworkID',
   'DELETE FROM [Associations]
    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] = 1
      AND [aLoop ID] = :LoopID AND [aDevice ID] = :DeviceID AND [aType ID] = :TypeID AND :DeviceID <> 0'),
  -- [Relationship] 1: the row''s own point activates the point it names (a forward equation);
  -- 2: the named point activates the row''s own point (a reverse equation). The four queries
  -- split the rows by the kind and device-type class of their own point, and every row gets one.
  -- A point of a type missing from the catalogue has no class (ifnull: yes).
  ('AssociationsPreQuery', 'NodeID;NetworkID',
   'UPDATE [Associations] SET [Relationship] = 1
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] IN (1, 2)
                      AND ifnull([Owner Class] > 55, 1))'),
  ('AssociationsPreQuerySameFzone', 'NodeID;NetworkID',
   'UPDATE [Associations] SET [Relationship] = 1
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] = 3
                      AND ifnull([Owner Class] <> 126, 1))'),
  ('AssociationsPreQuerySameRZone', 'NodeID;NetworkID',
   'UPDATE [Associations] SET [Relationship] = 2
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] = 3
                      AND [Owner Class] = 126)'),
  ('AssociationsPreQuerySameOM', 'NodeID;NetworkID',
   'UPDATE [Associations] SET [Relationship] = 2
    WHERE rowid IN (SELECT [Row] FROM [Association Owners]
                    WHERE [NetworkID] = :NetworkID AND [Node ID] = :NodeID AND [Type ID] IN (1, 2)
                      AND [Owner Class] <= 55)'),
  -- One error for each reference that names no point of the node, the first that applies.
  ('Add Associations to DaErrors', NULL,
   'INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    SELECT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Message] FROM (
      SELECT a.rowid AS [Row], a.[NetworkID], a.[Node ID], a.[Loop ID], a.[Device ID], a.[Type ID],
        CASE
          WHEN a.[aType ID] = 0 THEN ''CBE Equation names a loop without a detector or module.''
          WHEN a.[aType ID] IN (1, 2) AND a.[aDevice ID] = -1 THEN
            printf(''CBE Equation names L%02d%s without an address.'', a.[aLoop ID], CASE a.[aType ID] WHEN 1 THEN ''D'' ELSE ''M'' END)
          WHEN a.[aType ID] IN (1, 2) AND (a.[aLoop ID] < 1 OR a.[aLoop ID] > coalesce(
                 (SELECT n.[Loops] FROM [Node Layout] n WHERE n.[NetworkID] = a.[NetworkID] AND n.[Node ID] = a.[Node ID]), 10)) THEN
            printf(''CBE Equation names L%02d%s%02d, on a loop this panel does not have.'', a.[aLoop ID],
                   CASE a.[aType ID] WHEN 1 THEN ''D'' ELSE ''M'' END, a.[aDevice ID])
          WHEN a.[aLoop ID] = a.[Loop ID] AND a.[aDevice ID] = a.[Device ID] AND a.[aType ID] = a.[Type ID] THEN
            ''CBE Equation names its own point.''
          WHEN NOT EXISTS (SELECT 1 FROM [QX7391 Device Data] d
                           WHERE d.[NetworkID] = a.[aNetworkID] AND d.[Node ID] = a.[aNode ID] AND d.[Loop ID] = a.[aLoop ID]
                             AND d.[Type] = a.[aType ID] AND d.[Device ID] = a.[aDevice ID]) THEN
            CASE a.[aType ID] WHEN 3 THEN printf(''CBE Equation names Z%03d, which is not programmed.'', a.[aDevice ID])
                              WHEN 1 THEN printf(''CBE Equation names L%02dD%02d, which is not programmed.'', a.[aLoop ID], a.[aDevice ID])
                              ELSE printf(''CBE Equation names L%02dM%02d, which is not programmed.'', a.[aLoop ID], a.[aDevice ID]) END
        END AS [Message]
      FROM [Associations] a)
    WHERE [Message] IS NOT NULL
    ORDER BY [Row]'),
  ('Add Zones to DaErrors', 'NodeID;HighZone;LowZone;NetworkID',
   'INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    SELECT :NetworkID, :NodeID, 0, z.[Zone], 3, z.[Message] FROM (
      SELECT 1 AS [Order], :HighZone AS [Zone], ''High Detector Zone is not a zone of this node.'' AS [Message]
      UNION ALL SELECT 2, :LowZone, ''Low Detector Zone is not a zone of this node.''
    ) z
    WHERE z.[Zone] <> 0
      AND NOT EXISTS (SELECT 1 FROM [QX7391 Device Data] d
                      WHERE d.[NetworkID] = :NetworkID AND d.[Node ID] = :NodeID AND d.[Loop ID] = 0
                        AND d.[Type] = 3 AND d.[Device ID] = z.[Zone])
    UNION ALL
    SELECT :NetworkID, :NodeID, 0, :HighZone, 3, ''High and Low Detector Zones are the same zone.''
    WHERE :HighZone <> 0 AND :HighZone = :LowZone'),
  -- The points mapped to an annunciator point, by the annunciator point rule of
  -- [Annunciator Point Status]: one error for each rule that the mapping breaks.
  ('Add Annuns to DaErrors', 'NodeID;NetworkID',
   'INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    SELECT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Message] FROM (
      SELECT d.[NetworkID], d.[Node ID], d.[Loop ID], d.[Device ID], d.[Type], r.[Rule],
        CASE r.[Rule]
          WHEN 1 THEN CASE WHEN NOT s.[Annunciator Installed]
                           THEN printf(''Annunciator A%02d is not installed.'', s.[Annunciator ID])
                           WHEN NOT s.[Point Installed]
                           THEN printf(''Annunciator point A%02dP%02d is not installed.'', s.[Annunciator ID], s.[Point ID]) END
          WHEN 2 THEN CASE WHEN s.[Reserved]
                           THEN printf(''Annunciator point A%02dP%02d is reserved for DIALCOM.'', s.[Annunciator ID], s.[Point ID]) END
          WHEN 3 THEN CASE WHEN s.[Point Installed] AND s.[Annun Type] IS NOT
                                (SELECT t.[Annun Type] FROM [QX7391DeviceType] t WHERE t.[Type ID] = d.[Type ID])
                           THEN printf(''Annunciator point A%02dP%02d does not suit this device type.'', s.[Annunciator ID], s.[Point ID]) END
          WHEN 4 THEN CASE WHEN s.[Mapped Points] > 1
                           THEN printf(''Annunciator point A%02dP%02d is shared with another point.'', s.[Annunciator ID], s.[Point ID]) END
        END AS [Message]
      FROM [QX7391 Device Data] d
      JOIN [Annunciator Point Status] s
        ON s.[NetworkID] = d.[NetworkID] AND s.[Node ID] = d.[Node ID]
       AND s.[Annunciator ID] = d.[Annunciator Panel Map] AND s.[Point ID] = d.[Annunciator Point Map]
      CROSS JOIN (SELECT 1 AS [Rule] UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) r
      WHERE d.[NetworkID] = :NetworkID AND d.[Node ID] = :NodeID)
    WHERE [Message] IS NOT NULL
    ORDER BY [Type] DESC, [Loop ID], [Device ID], [Rule]'),
  ('Add Devices to DaErrors', 'NodeID;NetworkID',
   'INSERT INTO [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Message])
    SELECT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Message] FROM (
      SELECT d.[NetworkID], d.[Node ID], d.[Loop ID], d.[Device ID], d.[Type], r.[Rule],
        CASE r.[Rule]
          WHEN 1 THEN CASE WHEN d.[Type ID] IS NULL THEN ''The point has no device type.''
                           WHEN t.[Type ID] IS NULL THEN printf(''Device type %d is not in the catalogue.'', d.[Type ID])
                           WHEN d.[Type] = 1 AND NOT t.[DaType] BETWEEN 58 AND 69
                           THEN printf(''Device type %s is not a detector type.'', trim(t.[Description]))
                           WHEN d.[Type] = 2 AND NOT (t.[DaType] BETWEEN 1 AND 57 OR t.[DaType] BETWEEN 70 AND 124)
                           THEN printf(''Device type %s is not a module type.'', trim(t.[Description]))
                           WHEN d.[Type] = 3 AND NOT t.[DaType] BETWEEN 125 AND 126
                           THEN printf(''Device type %s is not a zone type.'', trim(t.[Description])) END
          WHEN 2 THEN CASE WHEN d.[Type] IN (1, 2) AND (d.[Loop ID] < 1 OR d.[Loop ID] > coalesce(
                             (SELECT n.[Loops] FROM [Node Layout] n WHERE n.[NetworkID] = d.[NetworkID] AND n.[Node ID] = d.[Node ID]), 10))
                           THEN ''The point is on a loop this panel does not have.'' END
        END AS [Message]
      FROM [QX7391 Device Data] d
      LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID]
      CROSS JOIN (SELECT 1 AS [Rule] UNION ALL SELECT 2) r
      WHERE d.[NetworkID] = :NetworkID AND d.[Node ID] = :NodeID)
    WHERE [Message] IS NOT NULL
    ORDER BY [Type] DESC, [Loop ID], [Device ID], [Rule]'),
  -- [Device Errors]: one row for each point that has errors, with their number.
  ('Add Devices To Device Errors', NULL,
   'INSERT INTO [Device Errors] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], [Error Count])
    SELECT DISTINCT [NetworkID], [Node ID], [Loop ID], [Device ID], [Type ID], 0 FROM [DaErrors]'),
  ('Add up Errors', NULL,
   'UPDATE [Device Errors] SET [Error Count] =
      (SELECT count(*) FROM [DaErrors] e
       WHERE e.[NetworkID] = [Device Errors].[NetworkID] AND e.[Node ID] = [Device Errors].[Node ID]
         AND e.[Loop ID] = [Device Errors].[Loop ID] AND e.[Type ID] = [Device Errors].[Type ID]
         AND e.[Device ID] = [Device Errors].[Device ID])'),
  -- One row for each rule that an annunciator point of the node breaks; the check counts them.
  ('AnnunErrorsQueryAnnun', 'NodeID;NetworkID',
   'INSERT INTO [AnnunciatorErrors] ([NetworkID], [Node ID], [Annun ID], [Annun Point ID], [Error Number], [Error Message])
    SELECT s.[NetworkID], s.[Node ID], s.[Annunciator ID], s.[Point ID], r.[Number], r.[Message]
    FROM [Annunciator Point Status] s
    JOIN (SELECT 1 AS [Number], ''Annunciator is not installed.'' AS [Message]
          UNION ALL SELECT 2, ''Annunciator point is not installed.''
          UNION ALL SELECT 3, ''Annunciator point is reserved for DIALCOM.''
          UNION ALL SELECT 4, ''Annunciator point does not suit the device type of a point mapped to it.''
          UNION ALL SELECT 5, ''Annunciator point is shared by more than one point.'') r
      ON CASE r.[Number]
           WHEN 1 THEN s.[Mapped Points] > 0 AND NOT s.[Annunciator Installed]
           WHEN 2 THEN s.[Mapped Points] > 0 AND s.[Annunciator Installed] AND NOT s.[Point Installed]
           WHEN 3 THEN s.[Reserved] AND (s.[Mapped Points] > 0 OR s.[Point Installed])
           WHEN 4 THEN s.[Point Installed] AND EXISTS (
                         SELECT 1 FROM [QX7391 Device Data] d LEFT JOIN [QX7391DeviceType] t ON t.[Type ID] = d.[Type ID]
                         WHERE d.[NetworkID] = s.[NetworkID] AND d.[Node ID] = s.[Node ID]
                           AND d.[Annunciator Panel Map] = s.[Annunciator ID] AND d.[Annunciator Point Map] = s.[Point ID]
                           AND t.[Annun Type] IS NOT s.[Annun Type])
           WHEN 5 THEN s.[Mapped Points] > 1
         END
    WHERE s.[NetworkID] = :NetworkID AND s.[Node ID] = :NodeID
    ORDER BY s.[Annunciator ID], s.[Point ID], r.[Number]');
