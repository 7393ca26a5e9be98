#pragma once

// What a transfer tells of the answers it awaits, for the failure lines. Damaged and missing
// answers to one request add up, whatever acknowledges and polls the panel answers between them:
// only the awaited answer, taken, ends the run of failures.
class AwaitedAnswers {
public:
  virtual ~AwaitedAnswers() = default;
  // The awaited answer came and was taken.
  virtual void Taken() = 0;
  // It did not come in its time.
  virtual void Missing() = 0;
  // A whole answer came that is not the one awaited (the panel sends something else).
  virtual void Wrong() = 0;
};
