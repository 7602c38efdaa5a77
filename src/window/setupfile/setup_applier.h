#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "setupfile/failure.h"

namespace quellar::window {

class FirmwareEdition;
class DerivedFigures;
struct MenuBar;
struct MotorSetupPage;
struct SharedState;

// Puts the values of an opened setup file into the window the way the operator's own actions
// would: a text is set into its control, a spin button moved, an entry selected, and each of
// them runs its control's handler at once (a parameter spin that moves marks the set modified
// and rewrites its box, `Funkcio` applies the edition in force at that moment, `Ut` and `Tures`
// keep their spin buttons in step).
class SetupApplier {
  public:
    SetupApplier(MotorSetupPage& page, const MenuBar& menus, SharedState& state,
                 FirmwareEdition& edition, DerivedFigures& figures);

    // Value `line` of the file (0 for line 1). A value that its control refuses is not applied
    // at all and stops the reading with its failure code.
    std::optional<setupfile::FailureCode> apply(std::size_t line, const std::string& value);

    // After the 22nd value: the edition that the firmware major number implies, the figures on
    // its time base, and the set counted as unmodified, since it is now what the file holds.
    void finish();

  private:
    std::optional<setupfile::FailureCode> applyParameter(int index, const std::string& value);
    std::optional<setupfile::FailureCode> applyFunction(const std::string& value);
    std::optional<setupfile::FailureCode> applyFirmwarePart(std::size_t part,
                                                            const std::string& value);

    MotorSetupPage& m_page;
    const MenuBar& m_menus;
    SharedState& m_state;
    FirmwareEdition& m_edition;
    DerivedFigures& m_figures;
};

}  // namespace quellar::window
