/*
 * Carries the core's reads and changes of the special function over to the drop-down list, and
 * shows its messages in an exclamation box with a single OK button.
 */
#include "window/motor_setup/funkcio_choice.h"

#include <QComboBox>

#include "window/form/environment.h"

namespace quellar::window::motor_setup {

FunkcioChoice::FunkcioChoice(QComboBox* funkcio, form::Dialogs& dialogs)
    : m_funkcio(funkcio), m_dialogs(dialogs) {}

// Gives -1 while the list has no current entry.
int FunkcioChoice::selected() const {
    return m_funkcio->currentIndex();
}

std::string FunkcioChoice::entryText(int index) const {
    return m_funkcio->itemText(index).toStdString();
}

void FunkcioChoice::tell(const std::string& message) {
    m_dialogs.message({
        .icon = form::MessageIcon::Exclamation,
        .buttons = form::MessageButtons::Ok,
        .title = form::kApplicationTitle,
        .text = QString::fromStdString(message),
    });
}

// Qt emits currentIndexChanged only if the index differs, so selecting the current entry again
// emits nothing.
void FunkcioChoice::select(int index) {
    m_funkcio->setCurrentIndex(index);
}

}  // namespace quellar::window::motor_setup
