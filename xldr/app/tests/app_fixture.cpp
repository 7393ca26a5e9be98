#include "app_fixture.h"

#include <cstdlib>
#include <fstream>

#include <QElapsedTimer>
#include <QTimer>

#include <prolarch/dao/database.h>
#include <prolarch/platform/qt_test_app.h>
#include <prolarch/platform/registry.h>

namespace fs = std::filesystem;

namespace {
// The program's timers run twenty times faster in these tests: the 500 ms latch takes 25 ms.
const bool kTimeScaled = ::setenv("PROLARCH_TIME_SCALE", "20", 1) == 0;
}  // namespace

bool FAKE_LINK::Connect(LINK_LISTENER&, unsigned char port, HARDWARE_485 hw, bool rts) {
  ++connects;
  commPort = port;
  hardware = hw;
  manualRts = rts;
  connected = connectSucceeds;
  return connectSucceeds;
}

void FAKE_LINK::Disconnect() {
  ++disconnects;
  connected = false;
}

uint16_t FAKE_LINK::DataRequest(const USER_DATA& message) {
  if (!connected) return 0;
  unsigned char buffer[KVN_MESSAGE::kDataSize] = {};
  unsigned int length = 0;
  message.Encode(buffer, sizeof buffer, &length);
  sent.emplace_back(buffer, buffer + length);
  return nextSequence++;
}

bool FAKE_LINK::SetDebugLogging(bool on, bool includeControl, LINKBUS_LOG_LIST* list) {
  logging.push_back({on, includeControl, list});
  return true;
}

void FAKE_CORE::SubmitOperation(uint8_t node, uint32_t kind, uint32_t flags, const std::string& databasePath) {
  submits.push_back({node, kind, flags, databasePath});
  operation = true;
}

void FAKE_CORE::OnCommStatus(unsigned char, uint32_t sequence, unsigned char status) {
  statuses.emplace_back(sequence, status);
}

void FAKE_CORE::FreeOperation() {
  ++frees;
  operation = false;
}

AppTest::AppTest() {
  prolarch::ui::TestApplication();
  folder_ = fs::temp_directory_path() / ("xldr-app-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  ::setenv("PROLARCH_REGISTRY", (folder_ / "registry.ini").c_str(), 1);
  InstallTemplateFolder();
  services_ = std::make_unique<prolarch::ui::ScopedServices>(ui_);
}

void AppTest::InstallTemplateFolder() {
  const std::string folder = PROLARCH_TEMPLATE_DIR;
  prolarch::registry::SettingsStore::Default().WriteText("SOFTWARE\\QUORVANE\\XLDR-KX40_3.0", "InstallPath",
                                                         folder.c_str(), static_cast<uint32_t>(folder.size() + 1));
}

AppTest::~AppTest() {
  dialog_.reset();
  services_.reset();
  std::error_code error;
  fs::remove_all(folder_, error);
}

XLDR_MAIN_DIALOG& AppTest::Dialog() {
  if (!dialog_) {
    dialog_ = std::make_unique<XLDR_MAIN_DIALOG>(link_, [this](TransferManagerOwner&, TransferLog&, const SLOT_DISPLAY&, QWidget&) {
      auto core = std::make_unique<FAKE_CORE>();
      core_ = core.get();
      return core;
    });
  }
  return *dialog_;
}

std::string AppTest::NewDatabase(const std::string& name) {
  const fs::path path = folder_ / name;
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path);
  return path.string();
}

void AppTest::AddNodeRows(const std::string& database, const std::vector<std::pair<int32_t, int32_t>>& siteAndNode) {
  prolarch::dao::Database db = prolarch::dao::Database::Open(database);
  for (const auto& [site, node] : siteAndNode)
    db.Execute("INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID]) VALUES (?, ?)", {site, node});
}

namespace {

// Runs `act` on the next modal dialog that opens while `trigger` runs; whether one opened.
bool ActOnNextModal(const std::function<void(QWidget&)>& act, const std::function<void()>& trigger) {
  bool acted = false;
  QWidget* const already = QApplication::activeModalWidget();
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != already && !acted) {
      acted = true;
      poll.stop();
      act(*modal);
    }
  });
  poll.start();
  trigger();
  poll.stop();
  return acted;
}

}  // namespace

void AppTest::OnNextModal(const std::function<void(QWidget&)>& act, const std::function<void()>& trigger) {
  EXPECT_TRUE(ActOnNextModal(act, trigger)) << "no dialog opened";
}

bool AppTest::ModalOpened(const std::function<void()>& trigger) {
  return ActOnNextModal([](QWidget& modal) { modal.close(); }, trigger);
}

void AppTest::Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool AppTest::WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() >= ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

std::vector<std::string> AppTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const prolarch::ui::Call& call : ui_.CallsOf(prolarch::ui::Call::Kind::Message)) texts.push_back(call.message.text);
  return texts;
}
