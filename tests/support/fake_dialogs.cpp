/*
 * Two scripts, one of answers and one of file names, are used up from the front, one entry a call.
 * Each request is recorded before it is answered.
 */
#include "fake_dialogs.h"

namespace quellar::testing {

window::MessageAnswer FakeDialogs::message(const window::MessageRequest& request) {
    messages.push_back(request);
    // A box with only an OK button takes nothing from the script.
    if (request.buttons == window::MessageButtons::Ok) {
        return window::MessageAnswer::Ok;
    }
    if (m_answers.empty()) {
        return window::MessageAnswer::No;
    }
    const window::MessageAnswer next = m_answers.front();
    m_answers.pop_front();
    return next;
}

std::optional<QString> FakeDialogs::fileName(const window::FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (m_files.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> next = std::move(m_files.front());
    m_files.pop_front();
    return next;
}

}  // namespace quellar::testing
