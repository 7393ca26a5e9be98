-- The ten diagnostics tables that an upload fills from the panel's diagnostic areas. Each row
-- belongs to one node, by [NetworkID] and [NodeID]; the writer finds a row by the table's key
-- and rewrites it, so a key holds one row at most. A time the panel did not report is Null.

CREATE TABLE [QX7391DiagMain] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [DiagnosticAreaLastClear] DATETIME,
  [HighestStackLevel] SMALLINT DEFAULT 0,
  [ReturnStackErrorCounter] SMALLINT DEFAULT 0,
  [IrqSchedulerErrorCounter] SMALLINT DEFAULT 0,
  [SoftwareRebootCounter] SMALLINT DEFAULT 0,
  [PorRebootCounter] SMALLINT DEFAULT 0,
  [SoftwareRebootIdx] SMALLINT DEFAULT 0,
  [PorRebootIdx] SMALLINT DEFAULT 0,
  [SoftwareClearCounter] SMALLINT DEFAULT 0,
  [SoftwareClearIdx] SMALLINT DEFAULT 0,
  [CommDownRebootCounter] SMALLINT DEFAULT 0,
  [CommDownRebootIdx] SMALLINT DEFAULT 0,
  [ValidPatternAllCountCpu] SMALLINT DEFAULT 0,
  [ValidPatternNewCountCpu] SMALLINT DEFAULT 0,
  [InitCbeTime] DATETIME,
  [CcbeBufferErrCount] SMALLINT DEFAULT 0,
  [ValidPatternAllCountQb] SMALLINT DEFAULT 0,
  [ValidPatternNewCountQb] SMALLINT DEFAULT 0,
  [LabelErrorAddress1] INTEGER DEFAULT 0,
  [LabelErrorAddress2] INTEGER DEFAULT 0,
  [ValidPatternAllCountDia1] SMALLINT DEFAULT 0,
  [ValidPatternNewCountDia] SMALLINT DEFAULT 0,
  [ValidPatternAllCountDia2] SMALLINT DEFAULT 0,
  [CpuOverflowPacketType] SMALLINT,
  [DiaOverflowPacketType] SMALLINT,
  [TypeIdErrorAddress] SMALLINT DEFAULT 0,
  [DownloadTimeoutCount] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID])
);

CREATE TABLE [QX7391DiagCbeErrs] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [TypeOfDevice] SMALLINT NOT NULL,
  [LoopID] SMALLINT NOT NULL,
  [AddressOfCbe] INTEGER DEFAULT 0,
  [Timestamp] DATETIME,
  PRIMARY KEY ([NetworkID], [NodeID], [TypeOfDevice], [LoopID])
);

CREATE TABLE [QX7391DiagRebootTimes] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [TypeOfReboot] SMALLINT NOT NULL,
  [ArrayIdx] SMALLINT NOT NULL,
  [Timestamp] DATETIME,
  PRIMARY KEY ([NetworkID], [NodeID], [TypeOfReboot], [ArrayIdx])
);

CREATE TABLE [QX7391DiagSoftwareClearTimes] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [ArrayIdx] SMALLINT NOT NULL,
  [Timestamp] DATETIME,
  [ValidPattern1] SMALLINT DEFAULT 0,
  [ValidPattern2] SMALLINT DEFAULT 0,
  [ValidPattern3] SMALLINT DEFAULT 0,
  [ValidPattern4] SMALLINT DEFAULT 0,
  [ValidPattern5] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [ArrayIdx])
);

CREATE TABLE [QX7391DiagTypeIdErrs] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [TypeOfDevice] SMALLINT NOT NULL,
  [LoopID] SMALLINT NOT NULL,
  [AddressOfStatus0] INTEGER DEFAULT 0,
  [Timestamp] DATETIME,
  PRIMARY KEY ([NetworkID], [NodeID], [TypeOfDevice], [LoopID])
);

CREATE TABLE [QX7391DiagValidPatterns] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [Assembly] SMALLINT NOT NULL,
  [Bank] SMALLINT NOT NULL,
  [ValidPattern] SMALLINT NOT NULL,
  [ValidPatternAsciiHex] VARCHAR(10),
  [SavedValue1] SMALLINT DEFAULT 0,
  [SavedValueAsciiHex1] VARCHAR(10),
  [SavedValue2] SMALLINT DEFAULT 0,
  [SavedValueAsciiHex2] VARCHAR(10),
  [SavedCount1] SMALLINT DEFAULT 0,
  [SavedCount2] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [Assembly], [Bank], [ValidPattern])
);

CREATE TABLE [QX7391DiagCommFailMessages] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [FailMessageIdx] SMALLINT NOT NULL,
  [MessageDestination] SMALLINT NOT NULL,
  [CommFailType] SMALLINT DEFAULT 0,
  [MessageSource] SMALLINT DEFAULT 0,
  [ScbAddress] SMALLINT DEFAULT 0,
  [MessageSize] SMALLINT DEFAULT 0,
  [MessageType] SMALLINT DEFAULT 0,
  [PacketSize] SMALLINT DEFAULT 0,
  [Checksum] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [FailMessageIdx], [MessageDestination])
);

CREATE TABLE [QX7391DiagCommErrs] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [TypeOfCommErr] SMALLINT NOT NULL,
  [Assembly] SMALLINT NOT NULL,
  [Count] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [TypeOfCommErr], [Assembly])
);

CREATE TABLE [QX7391DiagAssemblyErrs] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [Assembly] SMALLINT NOT NULL,
  [HighestQueue] INTEGER DEFAULT 0,
  [HeadSave] INTEGER DEFAULT 0,
  [TailSave] INTEGER DEFAULT 0,
  [WatchdogUpdateCount] INTEGER DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [Assembly])
);

CREATE TABLE [QX7391DiagOverflow] (
  [NetworkID] INTEGER NOT NULL,
  [NodeID] SMALLINT NOT NULL,
  [Assembly] SMALLINT NOT NULL,
  [Counter] SMALLINT DEFAULT 0,
  [Pkt1] SMALLINT DEFAULT 0,
  [Pkt2] SMALLINT DEFAULT 0,
  [Pkt3] SMALLINT DEFAULT 0,
  [Pkt4] SMALLINT DEFAULT 0,
  [Pkt5] SMALLINT DEFAULT 0,
  [Pkt6] SMALLINT DEFAULT 0,
  [Pkt7] SMALLINT DEFAULT 0,
  [Pkt8] SMALLINT DEFAULT 0,
  [Pkt9] SMALLINT DEFAULT 0,
  [Pkt10] SMALLINT DEFAULT 0,
  [Pkt11] SMALLINT DEFAULT 0,
  [Pkt12] SMALLINT DEFAULT 0,
  [Pkt13] SMALLINT DEFAULT 0,
  [Pkt14] SMALLINT DEFAULT 0,
  PRIMARY KEY ([NetworkID], [NodeID], [Assembly])
);
