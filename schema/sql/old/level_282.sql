-- Columns of [Nodes] that came with release 2.82.
ALTER TABLE [Nodes] ADD COLUMN [Detector Verification Count] TINYINT DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [TimeSync] YESNO DEFAULT 0;
ALTER TABLE [Nodes] ADD COLUMN [ANX Supervisory] YESNO DEFAULT 0;
