#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QEvent>
#include <QMainWindow>

#include "host/main_window.h"
#include "host/qt_window_host.h"
#include "host/wait_cursor.h"
#include "session/session.h"
#include "shell/edit_lifecycle_rules.h"
#include "shell/main_command_rules.h"
#include "shell/main_menu_rules.h"
#include "shell/status_line.h"
#include "shell/window_command_rules.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class RibbonButton;

// The editor's main window: the multiple-document frame in which every other window opens, with
// the menus, the 18-button toolbar, the caption naming the open database and node, and the
// status line. Its commands run in MainCommandRules; it shows their outcome, draws the menu state
// that its menu rules hold, and hosts the other windows.
class Panel final : public QMainWindow,
                    public pgmedit::MainWindow,
                    private pgmedit::EditLifecycleView,
                    private pgmedit::NodeDialogControl {
public:
  static constexpr int kToolbarButtons = static_cast<int>(pgmedit::kToolbarButtons);

  explicit Panel(pgmedit::Session& session, QWidget* parent = nullptr);
  ~Panel() override;

  // The editor's help file, set by the load.
  const std::string& HelpFile() const { return helpFile_; }
  QLabel* Note() const { return note_; }
  RibbonButton* ribTools(int index) const { return ribTools_[static_cast<size_t>(index)]; }
  // A menu entry by its command (a menu answers with the action that shows it).
  QAction& MenuItem(pgmedit::Command command) const { return *items_[pgmedit::IndexOf(command)]; }
  // The host through which the editor's windows open, find and close one another.
  pgmedit::QtWindowHost& Host() { return *host_; }
  // The menu and toolbar states, drawn whenever they change and whenever a window opens or closes.
  pgmedit::MainMenuRules& Menus() { return commands_.Menus(); }
  // Draws the menus and the toolbar from the menu state.
  void DrawMenus();

  // Start-up and caption.
  void MDIForm_Load();
  void CheckForXLDR3_0();
  void CheckForPre3_0XLDR();

  // The main window's services to the other windows.
  void SetNote(const std::string& text) override;
  void ResetToolbar() override;
  void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode) override;
  bool EditNodeLoad() override;
  void ShowPointMenu() override;
  pgmedit::MenuOffers& Offers() override { return commands_.Menus(); }
  // Closes every database slot and the diagnostics viewer; the caption names no database.
  void CloseMdbs();

  // Events and commands.
  void MDIForm_Resize();
  void MDIForm_MouseMove();
  void pnlMain_MouseMove();
  void MDIForm_QueryUnload(int16_t& cancel);
  void ribTools_Click(int index);
  void ribTools_MouseMove(int index);
  void Menu_Main_XlDr_Click();
  void Menu_Main_Pre3_0XlDr_Click();
  void Menu_Main_Exit_Click();
  void Menu_HelpContents_Click();
  // Tools > Program Check: shows the check results window, opening it when it is closed, and runs
  // the check there.
  void Menu_Check_Click();
  void Menu_Exit_Edit_Click();
  void Menu_System_Click();
  // View > Zone (tag 0) and the loop items (tags 1 to 20).
  void OpenPointWindow(int16_t tag);
  void Menu_Main_Compare_Click();
  // The Save As items of the older releases: 3.0, 2.82, 2.77.
  void SaveAsVersion(double version);

  // The Database menu's commands on databases and nodes.
  void Menu_Main_New_Click();
  void Menu_Main_Edit_Click();
  void Menu_Main_Delete_Click();
  void Menu_Main_Copy_Click();
  void Menu_Main_OpenDB_Click();
  void Menu_Main_NewDB_Click();
  void Menu_Main_SaveAs_Latest_Click();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // What the start and the end of a node edit show (EditLifecycleView).
  void ShowCaption() override;
  void SetBusyPointer(bool busy) override;
  void EditWindowsClosed() override;
  void DatabasesClosed() override { ShowDatabasesClosed(); }

  void BuildMenus();
  void BuildToolbar(QWidget* strip);
  void BuildStatusLine(QWidget* strip);
  void ConnectCommands();
  void ConnectDatabaseCommands();
  void ConnectWindowCommands();
  // The handler that the command's item (and its toolbar button) runs.
  void On(pgmedit::Command command, std::function<void()> handler);
  // Runs the command's handler.
  void Run(pgmedit::Command command);
  // The node and database dialog, opened first when it is not open.
  pgmedit::NodeDialogView& Dialog();
  // The status line, as the file commands write it.
  pgmedit::StatusLine NoteWriter();
  // NodeDialogControl: the file commands close the dialog.
  void CloseDialog() override;
  // Open or New Database done: the caption and the dialog's next command.
  void Show(const pgmedit::DatabaseShown& shown);
  // The databases are closed: the windows that read them close, the caption names none.
  void ShowDatabasesClosed();
  // A Database menu command that works in the node and database dialog.
  void OpenDialogFor(pgmedit::DialogMode mode);
  void StartUploadDownload(pgmedit::Release release);
  void ShowHelpForActiveWindow();

  pgmedit::Session& session_;
  pgmedit::MainCommandRules commands_;
  std::string helpFile_;
  QMdiArea* mdiArea_ = nullptr;
  QWidget* pnlMain_ = nullptr;
  QWidget* picture2_ = nullptr;
  QFrame* notePanel_ = nullptr;
  QLabel* note_ = nullptr;
  std::array<RibbonButton*, kToolbarButtons> ribTools_{};
  std::array<QAction*, pgmedit::kCommandCount> items_{};  // every entry, made with the window
  std::array<std::function<void()>, pgmedit::kCommandCount> handlers_;
  std::unique_ptr<pgmedit::QtWindowHost> host_;
  std::optional<pgmedit::WindowCommandRules> windowCommands_;  // made with the host
  std::optional<pgmedit::EditLifecycleRules> editLifecycle_;     // made with the host
  std::optional<pgmedit::WaitCursor> busy_;  // while a node edit ends
};
