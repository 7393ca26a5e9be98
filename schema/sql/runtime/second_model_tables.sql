-- The tables of the second panel model, whose nodes can share the programming database. The
-- library writes them record by record and deletes a node's rows with its other rows.

CREATE TABLE [QZ700 System Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Label] VARCHAR(40),
  [Silence Inhibit] SMALLINT DEFAULT 0,
  [Auto Silence] SMALLINT DEFAULT 0,
  [Verification] SMALLINT DEFAULT 0,
  [Device Blink] YESNO DEFAULT 0,
  [SLC Device Loop] YESNO DEFAULT 0,
  [Global Evac] YESNO DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID])
);

CREATE TABLE [QZ700 Loop Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  PRIMARY KEY ([NetworkID], [Node ID], [Loop ID])
);

-- Detectors, modules and zones alike: a zone row and a device row with the same key are one row.
CREATE TABLE [QZ700 Device Data] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Loop ID] SMALLINT NOT NULL,
  [Device ID] SMALLINT NOT NULL,
  [Type] SMALLINT NOT NULL,
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  [Primary Event] SMALLINT DEFAULT 0,
  [Secondary Event] SMALLINT DEFAULT 0,
  [Type ID] SMALLINT DEFAULT 0,
  [Device Label] VARCHAR(20),
  [CBE-1] SMALLINT DEFAULT 0,
  [CBE-2] SMALLINT DEFAULT 0,
  [CBE-3] SMALLINT DEFAULT 0,
  [CBE-4] SMALLINT DEFAULT 0,
  [CBE-5] SMALLINT DEFAULT 0,
  [Alarm Sensitivity] SMALLINT DEFAULT 0,
  [Verification Count] SMALLINT DEFAULT 0,
  [Alarm Level] SMALLINT DEFAULT 0,
  [Pre-Alarm Level] SMALLINT DEFAULT 0,
  [Multidetector Setting] SMALLINT DEFAULT 0,
  [Verification] YESNO DEFAULT 0,
  [Walktest] YESNO DEFAULT 0,
  [Disabled Device] YESNO DEFAULT 0,
  [Silence] YESNO DEFAULT 0,
  [Pre-Alarm] YESNO DEFAULT 0,
  [Switch Inhibit] YESNO DEFAULT 0,
  [Special Zone] VARCHAR(75),
  [CCBE Node] SMALLINT DEFAULT 0,
  [CCBE Zone] SMALLINT DEFAULT 0,
  [Delay Time] SMALLINT DEFAULT 0,
  [Soak Time] SMALLINT DEFAULT 0,
  [Abort] SMALLINT DEFAULT 0,
  [Cross] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Loop ID], [Type], [Device ID])
);

CREATE TABLE [QZ700 Annunciators] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Annunciator ID] SMALLINT NOT NULL,
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Annunciator ID])
);

CREATE TABLE [QZ700 Annunciator Points] (
  [NetworkID] INTEGER NOT NULL DEFAULT 0,
  [Node ID] SMALLINT NOT NULL,
  [Annunciator ID] SMALLINT NOT NULL,
  [Point ID] SMALLINT NOT NULL,
  [Offset] SMALLINT DEFAULT 0,
  [Mapping Address] VARCHAR(40),
  [Red LED] YESNO DEFAULT 0,
  [Yellow LED] YESNO DEFAULT 0,
  [Output Point] YESNO DEFAULT 0,
  [Block 0] YESNO DEFAULT 0,
  [Block 1] YESNO DEFAULT 0,
  [Block 2] YESNO DEFAULT 0,
  [Block 3] YESNO DEFAULT 0,
  [Block 4] YESNO DEFAULT 0,
  [Block 5] YESNO DEFAULT 0,
  [Block 6] YESNO DEFAULT 0,
  [Block 7] YESNO DEFAULT 0,
  [Block 8] YESNO DEFAULT 0,
  [Block 9] YESNO DEFAULT 0,
  [ReadRequestNumber] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [Node ID], [Annunciator ID], [Point ID])
);

-- The second model's device types. No program of this suite reads them, so the template holds
-- no rows.
CREATE TABLE [QZ700 Device Type] (
  [Type ID] SMALLINT NOT NULL PRIMARY KEY,
  [Description] VARCHAR(19),
  [Mnemonic] VARCHAR(9),
  [Displayable] YESNO DEFAULT 0,
  [Resetable] YESNO DEFAULT 0,
  [Detector] YESNO DEFAULT 0,
  [Module] YESNO DEFAULT 0,
  [Supervisory] YESNO DEFAULT 0,
  [Security] YESNO DEFAULT 0
);
