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
