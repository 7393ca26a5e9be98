-- The three lists of trouble texts. The panel model takes a text's position in its list as the
-- trouble number, so every list is filled in id order without gaps.

-- Point troubles. Indexes 0 to 7 name a point's condition and 8 to 15 the same condition
-- reported as a trouble; 16 to 20 are the texts that the event decoder picks for supervisory
-- events and zones; 24 stands for any index beyond the list.
CREATE TABLE [QX7391PointTroubleType] (
  [Trouble ID] SMALLINT NOT NULL PRIMARY KEY,
  [Trouble Description] VARCHAR(39)
);
INSERT INTO [QX7391PointTroubleType] VALUES
  (0, 'NORMAL'),
  (1, 'OPEN CIRCUIT'),
  (2, 'SHORT CIRCUIT'),
  (3, 'NO ANSWER'),
  (4, 'WRONG DEVICE TYPE'),
  (5, 'DUPLICATE ADDRESS'),
  (6, 'INVALID REPLY'),
  (7, 'DIRTY DETECTOR'),
  (8, 'POINT TROUBLE'),
  (9, 'OPEN CIRCUIT TROUBLE'),
  (10, 'SHORT CIRCUIT TROUBLE'),
  (11, 'NO ANSWER TROUBLE'),
  (12, 'WRONG DEVICE TYPE TROUBLE'),
  (13, 'DUPLICATE ADDRESS TROUBLE'),
  (14, 'INVALID REPLY TROUBLE'),
  (15, 'MAINTENANCE ALERT'),
  (16, 'SUPERVISORY ACTIVE'),
  (17, 'ZONE TROUBLE'),
  (18, 'SHORT CIRCUIT ALARM'),
  (19, 'VALVE OFF NORMAL'),
  (20, 'LOW AIR OR TEMPERATURE'),
  (21, 'GROUND FAULT'),
  (22, 'AC POWER LOSS'),
  (23, 'POINT DISABLED'),
  (24, 'UNKNOWN TROUBLE'),
  (25, 'SELF TEST FAILED');

-- System troubles, 0 to 254. The panel's codes 16 to 18, 19, 21, 35, 202, 211, 217/244 and
-- 218/245 are read as the texts 0, 2, 1, 8, 200, 206, 79 and 80; 253 stands for any code beyond
-- the list. Codes without a trouble of their own are named by their number.
CREATE TEMP TABLE SystemTroubleNames (Id PRIMARY KEY, Description);
INSERT INTO SystemTroubleNames VALUES
  (0, 'AC POWER FAILURE'),
  (1, 'BATTERY LOW'),
  (2, 'BATTERY MISSING'),
  (3, 'GROUND FAULT'),
  (4, 'CHARGER FAILURE'),
  (5, 'PRINTER OFF LINE'),
  (6, 'PRINTER PAPER OUT'),
  (7, 'TERMINAL FAILURE'),
  (8, 'PANEL COMMUNICATIONS FAILURE'),
  (9, 'NETWORK FAILURE PORT A'),
  (10, 'NETWORK FAILURE PORT B'),
  (11, 'PROGRAM MODE ACTIVE'),
  (12, 'SYSTEM INITIALIZING'),
  (13, 'PROGRAM DATABASE CORRUPTED'),
  (14, 'DOWNLOAD INCOMPLETE'),
  (15, 'TIME AND DATE NOT SET'),
  (16, 'PWRX POWER SUPPLY FAILURE'),
  (17, 'AUXILIARY POWER FAILURE'),
  (18, 'NOTIFICATION CIRCUIT 1 TROUBLE'),
  (19, 'NOTIFICATION CIRCUIT 2 TROUBLE'),
  (20, 'NOTIFICATION CIRCUIT 3 TROUBLE'),
  (21, 'NOTIFICATION CIRCUIT 4 TROUBLE'),
  (22, 'SYSTEM DISABLED POINTS PRESENT'),
  (23, 'WALK TEST ACTIVE'),
  (24, 'SIGNAL SILENCED'),
  (25, 'KEY SWITCH OFF NORMAL'),
  (26, 'DIALCOM COMMUNICATOR TROUBLE'),
  (27, 'DIALCOM PHONE LINE 1 FAILURE'),
  (28, 'DIALCOM PHONE LINE 2 FAILURE'),
  (29, 'MODEM FAILURE'),
  (30, 'PAGER INTERFACE FAILURE'),
  (31, 'QB BOARD FAILURE'),
  (32, 'QB BOARD COMMUNICATIONS FAILURE'),
  (33, 'TXB BOARD FAILURE'),
  (34, 'TXB CHANNEL A FAILURE'),
  (35, 'TXB CHANNEL B FAILURE'),
  (36, 'RMX MODULE FAILURE'),
  (37, 'CCBE BUFFER OVERFLOW'),
  (38, 'CBE PROGRAM ERROR'),
  (39, 'MEMORY CHECKSUM ERROR'),
  (40, 'SOFTWARE REBOOT'),
  (41, 'POWER ON RESET'),
  (42, 'DIAGNOSTIC AREA FULL'),
  (79, 'DIALCOM REPORT FAILURE'),
  (80, 'DIALCOM ACKNOWLEDGE FAILURE'),
  (200, 'LOOP INTERFACE BOARD FAILURE'),
  (206, 'LOOP INTERFACE BOARD COMMUNICATIONS FAILURE'),
  (253, 'UNKNOWN SYSTEM TROUBLE');

CREATE TABLE [QX7391SystemTroubleType] (
  [Trouble ID] SMALLINT NOT NULL PRIMARY KEY,
  [Trouble Description] VARCHAR(69)
);
WITH RECURSIVE Ids(Id) AS (SELECT 0 UNION ALL SELECT Id + 1 FROM Ids WHERE Id < 254)
INSERT INTO [QX7391SystemTroubleType]
SELECT Ids.Id, coalesce(n.Description, 'SYSTEM TROUBLE CODE ' || Ids.Id)
FROM Ids LEFT JOIN SystemTroubleNames n ON n.Id = Ids.Id
ORDER BY Ids.Id;

-- Annunciator troubles. The event decoder uses a text as a format for the annunciator's number,
-- so every text holds exactly one %d and no other per-cent sign. 19 stands for any index beyond
-- the list.
CREATE TEMP TABLE AnxTroubleNames (Id PRIMARY KEY, Description);
INSERT INTO AnxTroubleNames VALUES
  (0, 'ANNUNCIATOR %d NO ANSWER'),
  (1, 'ANNUNCIATOR %d TROUBLE'),
  (2, 'ANNUNCIATOR %d LAMP FAILURE'),
  (3, 'ANNUNCIATOR %d KEY SWITCH FAILURE'),
  (4, 'ANNUNCIATOR %d WRONG TYPE'),
  (5, 'ANNUNCIATOR %d POWER FAILURE'),
  (6, 'ANNUNCIATOR %d INVALID REPLY'),
  (7, 'ANNUNCIATOR %d DISABLED'),
  (19, 'ANNUNCIATOR %d UNKNOWN TROUBLE');

CREATE TABLE [QX7391ANXTroubleType] (
  [Trouble ID] SMALLINT NOT NULL PRIMARY KEY,
  [Trouble Description] VARCHAR(39)
);
WITH RECURSIVE Ids(Id) AS (SELECT 0 UNION ALL SELECT Id + 1 FROM Ids WHERE Id < 20)
INSERT INTO [QX7391ANXTroubleType]
SELECT Ids.Id, coalesce(n.Description, 'ANNUNCIATOR %d TROUBLE CODE ' || Ids.Id)
FROM Ids LEFT JOIN AnxTroubleNames n ON n.Id = Ids.Id
ORDER BY Ids.Id;
