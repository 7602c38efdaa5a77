#pragma once

namespace quellar::window::form {
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::motor_setup {

class DerivedFigures;

// The hold-branch frequency mode, kept as the check marks of "Állandó" (constant: stepping T2
// or T3 moves its partner the other way, so the hold-branch frequency stays) and "Változó"
// (variable: the two are independent). Every run starts constant.
class HoldBranchMode {
  public:
    HoldBranchMode(const form::MenuBar& menus, DerivedFigures& figures);

    bool isConstant() const;

    // Constant: the sums of T2 and T3 as they stand now are the ones kept from here on.
    void MBTallando_Click();
    void MBTValtozo_Click();

  private:
    const form::MenuBar& m_menus;
    DerivedFigures& m_figures;
};

}  // namespace quellar::window::motor_setup
