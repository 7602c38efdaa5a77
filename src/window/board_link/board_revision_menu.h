#pragma once

#include "core/board/pin_map.h"

class QWidget;

namespace quellar::window::form {
class SettingsStore;
struct MenuBar;
}  // namespace quellar::window::form

namespace quellar::window::board_link {

class BoardLink;

// The board revision, chosen in the menu "Kommunikáció módja": the check marks of `Mpcb32` and
// `Mpcb40`, the pin map of the link, the captions of the direct-output boxes `Bitcim` and the
// revision shown in `PCBV`. A menu choice is stored under "PCB"; start-up applies the stored one.
class BoardRevisionMenu {
  public:
    // `Bitcim_0`..`Bitcim_8` and `PCBV` are looked up by name on `testCanvas` at each change.
    BoardRevisionMenu(const form::MenuBar& menus, BoardLink& link, form::SettingsStore& settings,
                      QWidget* testCanvas);

    void Mpcb32_Click();
    void Mpcb40_Click();
    // "PCB" as stored, PCB V4.x when nothing is; the revision is not written back.
    void applyStoredRevision();

  private:
    void apply(board::BoardRevision revision, bool store);

    const form::MenuBar& m_menus;
    BoardLink& m_link;
    form::SettingsStore& m_settings;
    QWidget* m_testCanvas;
};

}  // namespace quellar::window::board_link
