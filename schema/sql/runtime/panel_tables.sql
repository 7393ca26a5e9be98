-- The node tables of the programming database. A node is its site ([NetworkID]) and node number
-- ([Node ID]); site 0, node 0 is the scratch node that backs up a node under edit.
-- A new row's [NetworkID] and [Backup Network] are 0, and a new [QX7391 System Data] row holds
-- the settings of a new node.

CREATE TABLE [QX7391 System Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Job Name] VARCHAR(40),
  [PWRX Installed] TINYINT DEFAULT 0,
  [Alarm Verification Time] TINYINT DEFAULT 30,
  [Lib Det] TINYINT DEFAULT 0,
  [Lib Mon] TINYINT DEFAULT 0,
  [Lib Ctrl] TINYINT DEFAULT 0,
  [Drift Dilution] TINYINT DEFAULT 0,
  [Pre Signal Delay] TINYINT DEFAULT 0,
  [Silence Inhibit Time] TINYINT DEFAULT 0,
  [Cut Out Time] TINYINT DEFAULT 0,
  [Zone Boundary] TINYINT DEFAULT 200,
  [Software Control] TINYINT DEFAULT 0,
  [Database Identifier] INTEGER DEFAULT 0,
  [Battery Type] TINYINT DEFAULT 1,
  [Battery Capacity] TINYINT DEFAULT 0,
  [Battery Standby] TINYINT DEFAULT 1,
  [High Detector Zone] TINYINT DEFAULT 0,
  [Low Detector Zone] TINYINT DEFAULT 0,
  [DIALCOM Address] TINYINT DEFAULT 0,
  [Terminal Supervision] YESNO DEFAULT 0,
  [Printer Supervision] YESNO DEFAULT 0,
  [Status Line Enabled] YESNO DEFAULT 0,
  [Key Lock] YESNO DEFAULT 0,
  [Local Panel Printer] YESNO DEFAULT 0,
  [Print Control Point] YESNO DEFAULT 0,
  [NONA / NOA Reporting] YESNO DEFAULT 0,
  [Z8 Devices] YESNO DEFAULT 0,
  [Screen Saver Enabled] YESNO DEFAULT 0,
  [Multi Line CRT Enabled] YESNO DEFAULT 0,
  [NFPA 72A] YESNO DEFAULT 0,
  [NFPA 72B] YESNO DEFAULT 0,
  [NFPA 72C] YESNO DEFAULT 0,
  [NFPA 72D] YESNO DEFAULT 0,
  [NFPA 71] YESNO DEFAULT 0,
  [NFPA RCV] YESNO DEFAULT 0,
  [Event Reminder] YESNO DEFAULT 0,
  [Device Blink] YESNO DEFAULT -1,
  [TXB Ch A Low / High] YESNO DEFAULT 0,
  [TXB Ch B Low / High] YESNO DEFAULT 0,
  [Dual Port] YESNO DEFAULT 0,
  [TXB Supports Dual Port] YESNO DEFAULT -1,
  [QB 5512 installed] YESNO DEFAULT 0,
  [JCI QB-NET installed] YESNO DEFAULT 0,
  [Printer Error Continue] YESNO DEFAULT 0,
  [Bi-Direction Copy Enabled] YESNO DEFAULT 0,
  [Redirect Reports to CRT] YESNO DEFAULT 0,
  [Printer Trouble Inhibit] YESNO DEFAULT 0,
  [Security Module Reporting] YESNO DEFAULT 0,
  [Drift Compensation] YESNO DEFAULT 0,
  [Pager] YESNO DEFAULT 0,
  [Modem] YESNO DEFAULT 0,
  [Pre-Alarm] YESNO DEFAULT 0,
  [Rapid Polling Enabled] YESNO DEFAULT 0,
  [RMX Enabled] YESNO DEFAULT 0,
  [Database Revision] DOUBLE DEFAULT 0,
  [Backup Node] SMALLINT DEFAULT 0,
  [QX7391 Database] YESNO DEFAULT -1,
  [DaylightSaving] YESNO DEFAULT -1,
  [ANX Supervisory] YESNO DEFAULT 0,
  [Detector Verification Count] TINYINT DEFAULT 0,
  [TimeSync] YESNO DEFAULT 0,
  [AsrLockout] YESNO DEFAULT 0,
  [AsrLanFail] YESNO DEFAULT -1,
  [InternationalAlarm] YESNO DEFAULT 0,
  [HighRateBatteryCharge] YESNO DEFAULT 0,
  [ImprovedDiagnosticsPresent] YESNO DEFAULT 0,
  [SignalSilenceInhibitMode] SMALLINT DEFAULT 0,
  [Time Stamp] DATETIME,
  [Date Stamp] DATETIME,
  [Backup Network] INTEGER DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID])
);

CREATE TABLE [QX7391 Loop Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  [Style4/6] YESNO DEFAULT 0,
  -- The library writes the loop's modes as 1 or 0 and reads them back unchanged: a number keeps
  -- the value it was given, where a Yes/No would come back as 255.
  [DetectorMode] TINYINT DEFAULT 0,
  [ModuleMode] TINYINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Loop ID])
);

-- Detectors ([Type] 1), modules (2) and zones (3, on [Loop ID] 0). The key puts [Type] before
-- [Device ID], so that the points of one kind on one loop of a node are one range of the index.
CREATE TABLE [QX7391 Device Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  [Device ID] SMALLINT NOT NULL,
  [Type] SMALLINT NOT NULL,
  [Primary Event] SMALLINT DEFAULT 0,
  [Secondary Event] SMALLINT DEFAULT 0,
  [Type ID] SMALLINT DEFAULT 0,
  [Trouble Type] SMALLINT DEFAULT 0,
  [Device Label] VARCHAR(20),
  [CBE] VARCHAR(255) DEFAULT '()',
  [CCBE] VARCHAR(255) DEFAULT '()',
  [Annunciator Panel Map] SMALLINT DEFAULT 0,
  [Annunciator Point Map] SMALLINT DEFAULT 0,
  [Verification Count] SMALLINT DEFAULT 0,
  [Alarm Level] SMALLINT DEFAULT 0,
  [Clear Air Level] SMALLINT DEFAULT 0,
  [Sensitivity] SMALLINT DEFAULT 0,
  [Forward Activated] YESNO DEFAULT 0,
  [Verification or Silence] YESNO DEFAULT 0,
  [Day/Night Setting or Walktest] YESNO DEFAULT 0,
  [Disabled Device or Offhook] YESNO DEFAULT 0,
  [Tracking] YESNO DEFAULT 0,
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  [CompareDiff] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID])
);
-- The library reads a node's points by [Node ID] alone, of whatever site.
CREATE INDEX [QX7391 Device Data by node] ON [QX7391 Device Data] ([Node ID], [Loop ID], [Type], [Device ID]);
-- The annunciator point rule counts the points mapped to each annunciator point.
CREATE INDEX [QX7391 Device Data by annunciator point]
  ON [QX7391 Device Data] ([NetworkID], [Node ID], [Annunciator Panel Map], [Annunciator Point Map]);
-- Opening a file looks for fire alarm points that still track: the points that track at all, by
-- type, so that the look costs nothing when none does.
CREATE INDEX [QX7391 Device Data tracking] ON [QX7391 Device Data] ([Type ID]) WHERE [Tracking] <> 0;

CREATE TABLE [QX7391 Annunciators] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Annunciator ID] SMALLINT NOT NULL,
  [Label] VARCHAR(20),
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Annunciator ID])
);

-- A point shows its alarm on the red LED and its trouble on the yellow one unless told otherwise;
-- the editor installs points without setting them.
CREATE TABLE [QX7391 Annunciator Points] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Annunciator ID] SMALLINT NOT NULL,
  [Point ID] SMALLINT NOT NULL,
  [Type ID] SMALLINT DEFAULT 0,
  [Red LED] YESNO DEFAULT -1,
  [Yellow LED] YESNO DEFAULT -1,
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Annunciator ID], [Point ID])
);
CREATE INDEX [QX7391 Annunciator Points by node] ON [QX7391 Annunciator Points] ([Node ID], [Annunciator ID], [Point ID]);
