#pragma once

#include <QObject>
#include <string>

#include "core/diagnostics/tuning_rules.h"
#include "window/motor_setup/funkcio_choice.h"

namespace quellar::window::form {
class Dialogs;
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {
struct MotorSetupPage;
}  // namespace quellar::window::motor_setup

namespace quellar::window::test_pages {

// The area "Speciális funkciók:" of the page "Motor Setup": the special function the board runs,
// the step count of its tuning path and the tolerance of the limit-switch error. The board gets
// the spin values, the setup file the texts; the core's rules (core/diagnostics/tuning_rules.h)
// keep each text box in step with its spin button. A rule that rewrites a text or moves a spin
// button runs that control's rule again (the nested round finds everything within its limits),
// so a text is only rewritten when a limit moves it or its whole number differs from the spin
// value: a typed "12abc" stays while `Utfolle` becomes 12.
class SpecialFunctionsBinding final : public QObject, diagnostics::TuningControls {
    Q_OBJECT
  public:
    SpecialFunctionsBinding(motor_setup::MotorSetupPage& page, const form::MenuBar& menus,
                            form::Dialogs& dialogs, QObject* parent = nullptr);

    // An entry was selected, by the operator or by code. The forced pulse watch exists only in
    // the Tamax firmware: under Vorel it is refused with a message and the function switched off.
    void Funkcio_Click();
    void Ut_Change();
    void Utfolle_Change();
    void Spm_Change();
    void Tures_Change();
    void Turesfolle_Change();

    // `Uthossz` = `Ut` x `Spm` in mm.
    void showPathLength();

  private:
    // Setting a text or a spin value emits the control's change signal, which runs its rule.
    std::string utText() const override;
    void setUtText(const std::string& text) override;
    int utfolle() const override;
    void setUtfolle(int value) override;
    std::string turesText() const override;
    void setTuresText(const std::string& text) override;
    int turesfolle() const override;
    void setTuresfolle(int value) override;

    motor_setup::MotorSetupPage& m_page;
    const form::MenuBar& m_menus;
    motor_setup::FunkcioChoice m_funkcio;
};

}  // namespace quellar::window::test_pages
