#pragma once
#include <string>
#include <vector>

#include <prolarch/xldr/manual_event_loop.h>
#include <prolarch/xldr/transfer_manager.h>

#include <fake_clock.h>

class RecordingOwner final : public TransferManagerOwner {
public:
  void OnTransferActivity(bool active) override { reports.push_back(active); }
  std::vector<bool> reports;
};

class RecordingPrompt final : public AbortPrompt {
public:
  void Show(const std::string& title, const std::string& message) override {
    ++shown;
    open = true;
    lastTitle = title;
    lastMessage = message;
  }
  void Close() override { open = false; }
  int shown = 0;
  bool open = false;
  std::string lastTitle;
  std::string lastMessage;
};

// A scheduler on a fake clock, with its owner and prompt recorded.
struct ManagerFixture {
  ManagerFixture() { manager.InitTransferManager(); }

  FakeClock clock;
  ManualEventLoop loop{clock};
  RecordingOwner owner;
  RecordingPrompt prompt;
  TransferManager manager{loop, owner, prompt};
};
