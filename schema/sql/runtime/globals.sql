-- The version record. The editor holds a database against the template by [DbVersion] and
-- [Last Update]; [DbVersion] is at least 2, since a database whose version converts to 1 is taken
-- for the old schema. The transfer program reads [Revision] as the version when [Product ID] is
-- "CSX 1.0", and refuses a version below 1. [OriginalVersion] is the old schema version that a
-- database was converted from, 0 for one made in this schema.
CREATE TABLE [Globals] (
  [DbVersion] SMALLINT,
  [Last Update] DATETIME,
  [Database Revision] DOUBLE,
  [OriginalVersion] DOUBLE DEFAULT 0,
  [Product ID] VARCHAR(20),
  [Revision] SMALLINT
);
INSERT INTO [Globals] VALUES (2, '2024-06-03 00:00:00', 0, 0, 'CSX 1.0', 2);
