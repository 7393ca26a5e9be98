#pragma once
#include <cstdint>
#include <functional>

#include <QDialog>

#include <prolarch/xldr/transfer_manager.h>

class QLabel;

// The scheduler's question before it aborts everything: modeless, so the transfer goes on
// while it waits; Yes and No each give their answer and close it.
class ABORT_PROMPT_DIALOG final : public QDialog, public AbortPrompt {
public:
  using Answer = std::function<void(int32_t answer)>;

  explicit ABORT_PROMPT_DIALOG(QWidget* owner);

  // Where Yes (6) and No (7) go.
  void SetAnswer(Answer answer) { answer_ = std::move(answer); }

  void Show(const std::string& title, const std::string& message) override;
  void Close() override;

protected:
  // The close box answers No, as the scheduler expects some answer to every prompt.
  void reject() override;

private:
  void Answered(int32_t answer);

  QLabel* text_;
  Answer answer_;
};
