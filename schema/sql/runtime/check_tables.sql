-- The tables that the program check fills for the node under check. Every run empties them for
-- all nodes first. A point is named by [NetworkID], [Node ID], [Loop ID], [Device ID] and
-- [Type ID], where [Type ID] is the point's kind (1 detector, 2 module, 3 zone).

-- One row for each point that a point's CBE equation names. [Relationship] is left empty by the
-- association pass; the check queries set it (2: the referenced point activates the row's point).
CREATE TABLE [Associations] (
  [NetworkID] INTEGER,
  [Node ID] SMALLINT,
  [Loop ID] SMALLINT,
  [Device ID] SMALLINT,
  [Type ID] SMALLINT,
  [aNetworkID] INTEGER,
  [aNode ID] SMALLINT,
  [aLoop ID] SMALLINT,
  [aDevice ID] SMALLINT,
  [aType ID] SMALLINT,
  [Relationship] SMALLINT
);

CREATE TABLE [DaErrors] (
  [NetworkID] INTEGER,
  [Node ID] SMALLINT,
  [Loop ID] SMALLINT,
  [Device ID] SMALLINT,
  [Type ID] SMALLINT,
  [Error Message] VARCHAR(255)
);
-- The point lists count each point's errors.
CREATE INDEX [DaErrors by point] ON [DaErrors] ([NetworkID], [Node ID], [Loop ID], [Type ID], [Device ID]);

CREATE TABLE [Device Errors] (
  [NetworkID] INTEGER,
  [Node ID] SMALLINT,
  [Loop ID] SMALLINT,
  [Device ID] SMALLINT,
  [Type ID] SMALLINT,
  [Error Count] INTEGER DEFAULT 0
);

CREATE TABLE [AnnunciatorErrors] (
  [NetworkID] INTEGER,
  [Node ID] SMALLINT,
  [Annun ID] SMALLINT,
  [Annun Point ID] SMALLINT,
  [Error Number] SMALLINT,
  [Error Message] VARCHAR(255)
);
