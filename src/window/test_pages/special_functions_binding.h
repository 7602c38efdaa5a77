#pragma once

#include <QObject>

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
// the spin values, the setup file the texts; the rules below keep each text box in step with its
// spin button. A rule that rewrites a text or moves a spin button runs that control's rule again
// (the nested round finds everything within its limits), so a text is only rewritten when a
// limit moves it or its whole number differs from the spin value: a typed "12abc" stays while
// `Utfolle` becomes 12.
class SpecialFunctionsBinding : public QObject {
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
    motor_setup::MotorSetupPage& m_page;
    const form::MenuBar& m_menus;
    form::Dialogs& m_dialogs;
};

}  // namespace quellar::window::test_pages
