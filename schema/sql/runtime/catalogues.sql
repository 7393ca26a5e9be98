-- The read-only catalogues. The panel model reads them whole and takes a row's position as its
-- number, so each is filled in id order (a row's position is then its id).

CREATE TABLE [QX7391DeviceType] (
  [Type ID] SMALLINT NOT NULL PRIMARY KEY,
  -- The active-device reports copy the description into a 12-character field.
  [Description] VARCHAR(12),
  [Mnemonic] VARCHAR(7),
  [Logic] YESNO DEFAULT 0,
  [CBE] YESNO DEFAULT 0,
  [Verify] YESNO DEFAULT 0,
  [Sensitivity] YESNO DEFAULT 0,
  [Tracking] YESNO DEFAULT 0,
  [Silence] YESNO DEFAULT 0,
  [Displayable] YESNO DEFAULT 0,
  [Disabled] YESNO DEFAULT 0,
  [Supervisory] YESNO DEFAULT 0,
  [Security] YESNO DEFAULT 0,
  [Detector] YESNO DEFAULT 0,
  [Module] YESNO DEFAULT 0,
  [Zone] YESNO DEFAULT 0,
  [DaType] SMALLINT DEFAULT 0,
  [Group] SMALLINT DEFAULT 0,
  [Group ID] SMALLINT DEFAULT 0,
  [Group Name] VARCHAR(20),
  -- The annunciator point type (a [Type ID] of the annunciator point types) on which a point of
  -- this type can be shown; 0 for none.
  [Annun Type] SMALLINT DEFAULT 0
);

INSERT INTO [QX7391DeviceType]
SELECT r.TypeId, r.Description, r.Mnemonic, k.Logic, k.Cbe, k.Verify, k.Sensitivity, r.Tracking, k.Silence,
       k.Displayable, k.Disabled, k.Supervisory, k.Security, k.Detector, k.Module, k.Zone, r.DaType,
       k.GroupNo, k.GroupId, k.GroupName, k.AnnunType
FROM DeviceTypeRows r JOIN DeviceKinds k ON k.Kind = r.Kind
ORDER BY r.TypeId;
