#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QMainWindow>

#include "host/qt_window_host.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class RibbonButton;

// The editor's main window: the multiple-document frame in which every other window opens, with
// the menus, the 18-button toolbar, the caption naming the open database and node, and the
// status line. Its public variables are state that the other windows read and write.
class Panel final : public QMainWindow {
public:
  static constexpr int kToolbarButtons = 18;

  explicit Panel(QWidget* parent = nullptr);
  ~Panel() override;

  // The one main window of the process; null while none exists.
  static Panel* Instance();

  // The editor's help file, set by the load.
  const std::string& HelpFile() const { return helpFile_; }

  QLabel* Note() const { return note_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  // The host through which the editor's windows open, find and close one another.
  pgmedit::QtWindowHost& Host() { return *host_; }
  RibbonButton* ribTools(int index) const { return ribTools_[static_cast<size_t>(index)]; }
  // A menu item or menu by its name (a menu answers with the action that shows it).
  QAction* MenuItem(const char* name) const;

  // Start-up and caption.
  void MDIForm_Load();
  void CheckForXLDR3_0();
  void CheckForPre3_0XLDR();
  void SetPanelCaption(int16_t showVersion, int16_t showSiteAndNode);
  void CloseMdbs();

  // Menu and toolbar states.
  void NoDatabaseMenu();
  void NoNodeMenu();
  void AddNodeMenu();
  void MenuResetNoDB();
  void HideMainNodeToolButtons();
  void ShowMainNodeToolButtons();
  void ResetDeviceMenus();
  void ResetToolbar();

  // The start and the end of a node edit. EditNodeLoad gives False when the node could not be
  // backed up and is not open for editing.
  int16_t EditNodeLoad();
  void EditUnload();
  void EditCloseAll();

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
  void Menu_Exit_Edit_Click();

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
  void BuildMenus();
  void BuildToolbar(QWidget* strip);
  void BuildStatusLine(QWidget* strip);
  void ConnectCommands();
  void ConnectDatabaseCommands();
  void ShowItem(const char* name, bool shown);
  void EnableButtons(int first, int last, bool enabled);
  // Buttons 2 and 3 are enabled only for a release whose program file is present; a missing
  // file leaves the button as it was.
  void EnableInstalledReleaseButtons();
  bool ViewMenuShown() const;
  // While a zone-boundary change is pending: the focus to the system-data window's check box
  // Ext_Equip (0) when it can take it.
  bool FocusPendingBoundary();
  void StartUploadDownload(const std::string& installFolder);
  void ShowHelpForActiveWindow();

  std::string helpFile_;
  QMdiArea* mdiArea_ = nullptr;
  QWidget* pnlMain_ = nullptr;
  QWidget* picture2_ = nullptr;
  QFrame* notePanel_ = nullptr;
  QLabel* note_ = nullptr;
  std::array<RibbonButton*, kToolbarButtons> ribTools_{};
  std::unique_ptr<pgmedit::QtWindowHost> host_;
};
