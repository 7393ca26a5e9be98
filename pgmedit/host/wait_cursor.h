#pragma once

// The wait pointer over the whole program while a command works: shown when made, and put back
// when the command ends, however it ends (an exception included). Restore() puts it back early.
namespace pgmedit {

class [[nodiscard]] WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  void Restore();

private:
  bool shown_ = true;
};

}  // namespace pgmedit
