-- Columns of [Nodes] that came with release 3.0.
ALTER TABLE [Nodes] ADD COLUMN [InternationalAlarm] YESNO DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [HighRateBatteryCharge] YESNO DEFAULT 0;
-- The panel options of release 3.0 that the editor shows and compares from 3.0 on.
ALTER TABLE [Nodes] ADD COLUMN [TXB Supports Dual Port] YESNO DEFAULT -1;
ALTER TABLE [Nodes] ADD COLUMN [QB 5512 installed] YESNO DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [Daylight Savings Time] YESNO DEFAULT -1;
ALTER TABLE [Nodes] ADD COLUMN [ASR Lockout] YESNO DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [ASR Lockout During LAN Failure] YESNO DEFAULT -1;
