#pragma once
#include <string>

#include "host/main_window.h"

// The main window as the point tests see it: the status line, the context menu shown and the point
// commands offered.
struct RecordingMain final : pgmedit::MainWindow, pgmedit::MenuOffers {
  void SetNote(const std::string& text) override { note = text; }
  void ResetToolbar() override { ++toolbarResets; }
  void SetPanelCaption(int16_t, int16_t) override {}
  bool EditNodeLoad() override { return true; }
  pgmedit::MenuOffers& Offers() override { return *this; }
  void ShowLoopItems(int16_t, bool) override {}
  void ShowPointMenu() override { ++pointMenus; }
  void SetPointCommands(const pgmedit::PointCommandStates& commands) override { pointCommands = commands; }

  std::string note;
  int toolbarResets = 0;
  int pointMenus = 0;
  pgmedit::PointCommandStates pointCommands{};
};
