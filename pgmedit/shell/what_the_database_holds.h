#pragma once
#include "database/database_file_rules.h"
#include "session/session.h"
#include "shell/main_menu_rules.h"

namespace pgmedit {

// What the open database holds as its node list now stands, for the menus that offer its commands;
// none when no database is open. A node list that cannot be read is told to the user and counts as
// empty.
DatabaseHeld WhatTheDatabaseHolds(DatabaseFileRules& files, DatabaseSlot& main);

}  // namespace pgmedit
