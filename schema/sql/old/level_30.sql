-- Columns of [Nodes] that came with release 3.0.
ALTER TABLE [Nodes] ADD COLUMN [InternationalAlarm] YESNO DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [HighRateBatteryCharge] YESNO DEFAULT 0;
