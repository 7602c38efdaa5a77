#pragma once

#include <string>

#include "core/diagnostics/special_functions.h"

class QComboBox;

namespace quellar::window::form {
class Dialogs;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

// The drop-down `Funkcio` for the core's rules of the special function: selecting an entry emits
// the drop-down's signal, whose handler runs the click rule, and a refusal is a message box of
// the application.
class FunkcioChoice final : public diagnostics::FunctionChoice {
  public:
    FunkcioChoice(QComboBox* funkcio, form::Dialogs& dialogs);

    int selected() const override;
    std::string entryText(int index) const override;
    void tell(const std::string& message) override;
    void select(int index) override;

  private:
    QComboBox* m_funkcio;
    form::Dialogs& m_dialogs;
};

}  // namespace quellar::window::motor_setup
