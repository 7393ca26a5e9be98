#include "host/panel_text_validator.h"

#include "session/panel_text.h"

namespace pgmedit {
namespace {

class PanelTextValidator final : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return IsPanelText(input.toStdU16String()) ? Acceptable : Invalid;
  }
};

}  // namespace

void AcceptPanelTextOnly(QLineEdit& box) { box.setValidator(new PanelTextValidator(&box)); }

}  // namespace pgmedit
