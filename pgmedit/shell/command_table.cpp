#include "shell/command_table.h"

#include <array>

namespace pgmedit {
namespace {

using C = Command;

constexpr std::array<CommandEntry, kCommandCount> kTable = {{
    {C::Menu_Main_Node, "Menu_Main_Node", "&Database", EntryKind::Menu, std::nullopt},
    {C::Menu_Main_Edit, "Menu_Main_Edit", "&Edit Node", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_Compare, "Menu_Main_Compare", "Co&mpare", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_New, "Menu_Main_New", "&New Node", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_Copy, "Menu_Main_Copy", "&Copy Node", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_Delete, "Menu_Main_Delete", "&Delete Node", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Seperator, "Menu_Seperator", "", EntryKind::Separator, C::Menu_Main_Node},
    {C::Menu_Main_OpenDB, "Menu_Main_OpenDB", "Open Databa&se", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_NewDB, "Menu_Main_NewDB", "New Data&base", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_SaveAs, "Menu_Main_SaveAs", "Save Database As ...", EntryKind::Menu, C::Menu_Main_Node},
    {C::Menu_Main_SaveAs_Latest, "Menu_Main_SaveAs_Latest", "Latest Version", EntryKind::Item, C::Menu_Main_SaveAs},
    {C::Menu_Main_SaveAs_3_0, "Menu_Main_SaveAs_3_0", "3.0 Version", EntryKind::Item, C::Menu_Main_SaveAs},
    {C::Menu_Main_SaveAs_2_82, "Menu_Main_SaveAs_2_82", "2.82 Version", EntryKind::Item, C::Menu_Main_SaveAs},
    {C::Menu_Main_SaveAs_2_77, "Menu_Main_SaveAs_2_77", "2.77 Version", EntryKind::Item, C::Menu_Main_SaveAs},
    {C::Menu_Seperator1, "Menu_Seperator1", "", EntryKind::Separator, C::Menu_Main_Node},
    {C::Menu_Main_XlDr, "Menu_Main_XlDr", "Up/DownLoad (3.1)", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Main_Pre3_0XlDr, "Menu_Main_Pre3_0XlDr", "Up/DownLoad (2.77)", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_Seperator3, "Menu_Seperator3", "", EntryKind::Separator, C::Menu_Main_Node},
    {C::Menu_Main_Exit, "Menu_Main_Exit", "E&xit", EntryKind::Item, C::Menu_Main_Node},
    {C::Menu_PopUp, "Menu_PopUp", "PopUp", EntryKind::Menu, std::nullopt},
    {C::Menu_PopUp_Copy, "Menu_PopUp_Copy", "Copy", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::Copy},
    {C::Menu_PopUp_Paste, "Menu_PopUp_Paste", "Paste", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::Paste},
    {C::Menu_PopUp_Delete, "Menu_PopUp_Delete", "Delete", EntryKind::Item, C::Menu_PopUp},
    {C::Menu_PopUp_Error, "Menu_PopUp_Error", "View Errors", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::Errors},
    {C::Menu_PopUp_Edit, "Menu_PopUp_Edit", "Edit_Point", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::Edit},
    {C::Menu_PopUp_FindAssFwd, "Menu_PopUp_FindAssFwd", "Find Forward Associations", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::FindForward},
    {C::Menu_PopUp_FindAssRev, "Menu_PopUp_FindAssRev", "Find Reverse Associations", EntryKind::Item, C::Menu_PopUp, EnableRule::PointCommand, {}, PointCommand::FindReverse},
    {C::Menu_edit, "Menu_edit", "&Edit", EntryKind::Menu, std::nullopt},
    {C::Menu_Edit_Copy, "Menu_Edit_Copy", "Copy", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::Copy},
    {C::Menu_Edit_Paste, "Menu_Edit_Paste", "Paste", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::Paste},
    {C::Menu_Edit_Error, "Menu_Edit_Error", "View Errors", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::Errors},
    {C::Menu_Edit_Edit, "Menu_Edit_Edit", "Edit Point", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::Edit},
    {C::Menu_Edit_FindAssFwd, "Menu_Edit_FindAssFwd", "Find Forward Associations", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::FindForward},
    {C::Menu_Edit_FindAssRev, "Menu_Edit_FindAssRev", "Find Reverse Associations", EntryKind::Item, C::Menu_edit, EnableRule::PointCommand, {}, PointCommand::FindReverse},
    {C::Menu_Seperator2, "Menu_Seperator2", "", EntryKind::Separator, C::Menu_edit},
    {C::Menu_Exit_Edit, "Menu_Exit_Edit", "E&xit Edit", EntryKind::Item, C::Menu_edit},
    {C::Menu_Tools, "Menu_Tools", "&Tools", EntryKind::Menu, std::nullopt},
    {C::Menu_Check, "Menu_Check", "Program Check", EntryKind::Item, C::Menu_Tools},
    {C::Menu_Report, "Menu_Report", "Report Designer", EntryKind::Item, C::Menu_Tools},
    {C::Menu_CopyLoop, "Menu_CopyLoop", "Copy Loop", EntryKind::Item, C::Menu_Tools},
    {C::Menu_View, "Menu_View", "&View", EntryKind::Menu, std::nullopt},
    {C::Menu_System, "Menu_System", "&System ", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Of(EditorWindow::SysData)},
    {C::Menu_Zone, "Menu_Zone", "&Zone ", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(kZonesTag)},
    {C::Menu_Device_1, "Menu_Device_1", "Loop 1 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(1)},
    {C::Menu_Device_2, "Menu_Device_2", "Loop 2 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(2)},
    {C::Menu_Device_3, "Menu_Device_3", "Loop 3 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(3)},
    {C::Menu_Device_4, "Menu_Device_4", "Loop 4 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(4)},
    {C::Menu_Device_5, "Menu_Device_5", "Loop 5 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(5)},
    {C::Menu_Device_6, "Menu_Device_6", "Loop 6 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(6)},
    {C::Menu_Device_7, "Menu_Device_7", "Loop 7 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(7)},
    {C::Menu_Device_8, "Menu_Device_8", "Loop 8 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(8)},
    {C::Menu_Device_9, "Menu_Device_9", "Loop 9 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(9)},
    {C::Menu_Device_10, "Menu_Device_10", "Loop 10 Detectors", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(10)},
    {C::Menu_Device_11, "Menu_Device_11", "Loop 1 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(11)},
    {C::Menu_Device_12, "Menu_Device_12", "Loop 2 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(12)},
    {C::Menu_Device_13, "Menu_Device_13", "Loop 3 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(13)},
    {C::Menu_Device_14, "Menu_Device_14", "Loop 4 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(14)},
    {C::Menu_Device_15, "Menu_Device_15", "Loop 5 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(15)},
    {C::Menu_Device_16, "Menu_Device_16", "Loop 6 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(16)},
    {C::Menu_Device_17, "Menu_Device_17", "Loop 7 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(17)},
    {C::Menu_Device_18, "Menu_Device_18", "Loop 8 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(18)},
    {C::Menu_Device_19, "Menu_Device_19", "Loop 9 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(19)},
    {C::Menu_Device_20, "Menu_Device_20", "Loop 10 Modules", EntryKind::Item, C::Menu_View, EnableRule::WhileWindowClosed, WindowId::Point(20)},
    {C::Menu_Help, "Menu_Help", "&Help", EntryKind::Menu, std::nullopt},
    {C::Menu_HelpContents, "Menu_HelpContents", "&Contents         F1", EntryKind::Item, C::Menu_Help},
    {C::Menu_HelpAbout, "Menu_HelpAbout", "&About Prolarch", EntryKind::Item, C::Menu_Help},
}};

constexpr bool InCommandOrder() {
  for (size_t index = 0; index < kTable.size(); ++index)
    if (IndexOf(kTable[index].command) != index) return false;
  return true;
}
static_assert(InCommandOrder(), "each row stands at its command's index");

}  // namespace

std::span<const CommandEntry, kCommandCount> CommandTable() { return kTable; }

const CommandEntry& EntryOf(Command command) { return kTable[IndexOf(command)]; }

}  // namespace pgmedit
