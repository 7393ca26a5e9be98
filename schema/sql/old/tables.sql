-- The old schema, of the releases 2.77, 2.82 and 3.0: five data tables without a site, and the
-- old device-type catalogue. The releases differ only in columns of [Nodes] (level_282.sql,
-- level_30.sql) and in the [Database Revision] of [Globals], which marks a database of the old
-- schema; the releases are told apart by the columns of [Nodes].

CREATE TABLE [Globals] (
  [Database Revision] DOUBLE
);

-- [Device Blink] is true where the devices do not blink (the current schema has it the other way).
CREATE TABLE [Nodes] (
  [Node ID] SMALLINT NOT NULL PRIMARY KEY,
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
  [Boundary] TINYINT DEFAULT 200,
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
  [Device Blink] YESNO DEFAULT 0,
  [MIN Ch A Low / High] YESNO DEFAULT 0,
  [TXB Ch B Low / High] YESNO DEFAULT 0,
  [Style 7] YESNO DEFAULT 0,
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
  [QX7391] YESNO DEFAULT -1,
  [Time Stamp] DATETIME,
  [Date Stamp] DATETIME
);

-- [Style 6] is true for a loop wired Style 6 (the current schema keeps Style 4 instead).
CREATE TABLE [Loops] (
  [Node ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  [Style 6] YESNO DEFAULT 0,
  PRIMARY KEY ([Node ID], [Loop ID])
);

-- Zones are on [Loop ID] 0; a module's [Device ID] is its address plus 100. [Sensitivity] is
-- "H", "M" or "L".
CREATE TABLE [Devices] (
  [Node ID] SMALLINT NOT NULL,
  [Device ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  [Type] SMALLINT DEFAULT 0,
  [Trouble Type] SMALLINT DEFAULT 0,
  [Sensitivity] VARCHAR(1) DEFAULT 'M',
  [CBE_Ascii] VARCHAR(255),
  [CCBE_Ascii] VARCHAR(255),
  [Device Label] VARCHAR(20),
  [Annun ID] SMALLINT DEFAULT 0,
  [Annun Point ID] SMALLINT DEFAULT 0,
  [Verify Counter] SMALLINT DEFAULT 0,
  [Alarm Level] SMALLINT DEFAULT 0,
  [Forward Activated] YESNO DEFAULT 0,
  [Detector Verification / Silence] YESNO DEFAULT 0,
  [Installed] YESNO DEFAULT 0,
  [Disable / Offhook] YESNO DEFAULT 0,
  [DayNight / WalkTest] YESNO DEFAULT 0,
  [Tracking] YESNO DEFAULT 0,
  PRIMARY KEY ([Node ID], [Loop ID], [Device ID])
);

CREATE TABLE [Annunciators] (
  [Node ID] SMALLINT NOT NULL,
  [Annun ID] SMALLINT NOT NULL,
  [Label] VARCHAR(20),
  PRIMARY KEY ([Node ID], [Annun ID])
);

CREATE TABLE [AnnunciatorPoints] (
  [Node ID] SMALLINT NOT NULL,
  [Annun ID] SMALLINT NOT NULL,
  [Annun Point ID] SMALLINT NOT NULL,
  [AnnunType] SMALLINT DEFAULT 0,
  [Red LED] YESNO DEFAULT -1,
  [Yellow LED] YESNO DEFAULT -1,
  PRIMARY KEY ([Node ID], [Annun ID], [Annun Point ID])
);

-- The same device types as the current catalogue.
CREATE TABLE [Device Types] (
  [Type] SMALLINT NOT NULL PRIMARY KEY,
  [Description] VARCHAR(12),
  [Group ID] SMALLINT DEFAULT 0
);
INSERT INTO [Device Types]
SELECT r.TypeId, r.Description, k.GroupId
FROM DeviceTypeRows r JOIN DeviceKinds k ON k.Kind = r.Kind
ORDER BY r.TypeId;
