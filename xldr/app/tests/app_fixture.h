#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <prolarch/platform/scripted_ui.h>

#include "link.h"
#include "main_dialog.h"
#include "transfer_core.h"

// A link that connects when told to and records what the program asks of it.
class FAKE_LINK final : public LINK {
public:
  bool connectSucceeds = true;
  int connects = 0;
  int disconnects = 0;
  bool connected = false;
  unsigned char commPort = 0;
  HARDWARE_485 hardware = HARDWARE_485_RTS_SWITCHED;
  bool manualRts = false;
  std::vector<std::vector<uint8_t>> sent;  // the frames of every message, in order
  uint16_t nextSequence = 1;
  struct Logging {
    bool on, includeControl;
    LINKBUS_LOG_LIST* list;
  };
  std::vector<Logging> logging;

  bool Connect(LINK_LISTENER&, unsigned char port, HARDWARE_485 hw, bool rts) override;
  void Disconnect() override;
  uint16_t DataRequest(const USER_DATA& message) override;
  bool SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* list) override;
  std::string PortFault() override { return portFault; }
  std::string portFault;
};

// A transfer core that takes one operation and tells what it was asked.
class FAKE_CORE final : public TRANSFER_CORE {
public:
  struct Submit {
    uint8_t node;
    uint32_t kind, flags;
    std::string databasePath;
  };
  std::vector<Submit> submits;
  bool operation = false;
  int abortPrompts = 0;
  int shutdowns = 0;
  int frees = 0;
  int failureResets = 0;
  std::vector<std::pair<uint32_t, unsigned char>> statuses;  // (sequence, status)
  int messages = 0;

  void SubmitOperation(uint8_t node, uint32_t kind, uint32_t flags, const std::string& databasePath) override;
  bool HasOperation() const override { return operation; }
  void OnCommStatus(unsigned char, uint32_t sequence, unsigned char status) override;
  void OnCommMessage(const KVN_MESSAGE*) override { ++messages; }
  void ResetFailureCount() override { ++failureResets; }
  void FreeOperation() override;
  void AbortAllWithPrompt() override { ++abortPrompts; }
  void Shutdown() override { ++shutdowns; }
};

// A QApplication, a settings store and a folder of the test's own, the scripted user, and the
// main dialog on a fake link and core.
class AppTest : public ::testing::Test {
protected:
  // The settings store leads to the build's template folder, as the installer's does.
  AppTest();
  ~AppTest() override;

  void InstallTemplateFolder();

  // The main dialog, made at the first call so a test can prepare the settings store first.
  XLDR_MAIN_DIALOG& Dialog();
  // A fresh copy of the database template in the test's folder.
  std::string NewDatabase(const std::string& name);
  // Rows of "QX7391 System Data" with these node numbers and sites.
  void AddNodeRows(const std::string& database, const std::vector<std::pair<int32_t, int32_t>>& siteAndNode);
  // Runs `act` on the next modal dialog that opens while `trigger` runs (over any that is open
  // already); fails when none opens.
  void OnNextModal(const std::function<void(QWidget&)>& act, const std::function<void()>& trigger);
  // Runs `trigger`, closing a modal dialog that opens meanwhile; whether one opened.
  bool ModalOpened(const std::function<void()>& trigger);
  // Lets the event loop run for `ms` milliseconds.
  static void Wait(int ms);
  // Lets the event loop run until `done` holds, for at most `ms` milliseconds; false on time-out.
  static bool WaitUntil(const std::function<bool()>& done, int ms);
  // The texts of the message boxes asked so far.
  std::vector<std::string> BoxTexts() const;

  std::filesystem::path folder_;
  prolarch::ui::ScriptedUi ui_;
  FAKE_LINK link_;
  FAKE_CORE* core_ = nullptr;

private:
  std::unique_ptr<prolarch::ui::ScopedServices> services_;
  std::unique_ptr<XLDR_MAIN_DIALOG> dialog_;
};

template <typename T>
T& Child(QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no control ") + name);
  return *child;
}
