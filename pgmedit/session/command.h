#pragma once
#include <cstddef>
#include <cstdint>

// Every named entry of the main window's menus, in menu order: the menus themselves and their
// separators too, so that the main window finds, switches and draws them all alike. Named as
// the entries' object names; shell/command_table.h gives each its name, caption and enable rule.
namespace pgmedit {

enum class Command : uint8_t {
  Menu_Main_Node,
  Menu_Main_Edit,
  Menu_Main_Compare,
  Menu_Main_New,
  Menu_Main_Copy,
  Menu_Main_Delete,
  Menu_Seperator,
  Menu_Main_OpenDB,
  Menu_Main_NewDB,
  Menu_Main_SaveAs,
  Menu_Main_SaveAs_Latest,
  Menu_Main_SaveAs_3_0,
  Menu_Main_SaveAs_2_82,
  Menu_Main_SaveAs_2_77,
  Menu_Seperator1,
  Menu_Main_XlDr,
  Menu_Main_Pre3_0XlDr,
  Menu_Seperator3,
  Menu_Main_Exit,
  Menu_PopUp,
  Menu_PopUp_Copy,
  Menu_PopUp_Paste,
  Menu_PopUp_Delete,
  Menu_PopUp_Error,
  Menu_PopUp_Edit,
  Menu_PopUp_FindAssFwd,
  Menu_PopUp_FindAssRev,
  Menu_edit,
  Menu_Edit_Copy,
  Menu_Edit_Paste,
  Menu_Edit_Error,
  Menu_Edit_Edit,
  Menu_Edit_FindAssFwd,
  Menu_Edit_FindAssRev,
  Menu_Seperator2,
  Menu_Exit_Edit,
  Menu_Tools,
  Menu_Check,
  Menu_Report,
  Menu_CopyLoop,
  Menu_View,
  Menu_System,
  Menu_Zone,
  Menu_Device_1,  // Menu_Device_1 to Menu_Device_20: the point windows of tags 1 to 20
  Menu_Device_2,
  Menu_Device_3,
  Menu_Device_4,
  Menu_Device_5,
  Menu_Device_6,
  Menu_Device_7,
  Menu_Device_8,
  Menu_Device_9,
  Menu_Device_10,
  Menu_Device_11,
  Menu_Device_12,
  Menu_Device_13,
  Menu_Device_14,
  Menu_Device_15,
  Menu_Device_16,
  Menu_Device_17,
  Menu_Device_18,
  Menu_Device_19,
  Menu_Device_20,
  Menu_Help,
  Menu_HelpContents,
  Menu_HelpAbout,
};

inline constexpr size_t kCommandCount = static_cast<size_t>(Command::Menu_HelpAbout) + 1;

constexpr size_t IndexOf(Command command) { return static_cast<size_t>(command); }

// The View item of the point window of `tag` (1 to 20).
constexpr Command LoopItem(int16_t tag) {
  return static_cast<Command>(IndexOf(Command::Menu_Device_1) + static_cast<size_t>(tag - 1));
}

}  // namespace pgmedit
