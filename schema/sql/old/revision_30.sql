-- The release that this template is of.
INSERT INTO [Globals] ([Database Revision]) VALUES (3.0);
