/*
 * Answers message boxes and file dialogs from two first-in, first-out queues, logging each request
 * before it looks for an answer.
 */
#include "fake_dialogs.h"

namespace quellar::testing {

window::form::MessageAnswer FakeDialogs::message(const window::form::MessageRequest& request) {
    messages.push_back(request);
    // A box with only Ok takes nothing from the script, so an answer queued for a later question
    // stays in place.
    if (request.buttons == window::form::MessageButtons::Ok) {
        return window::form::MessageAnswer::Ok;
    }
    if (m_answers.empty()) {
        return window::form::MessageAnswer::No;
    }
    const window::form::MessageAnswer next = m_answers.front();
    m_answers.pop_front();
    return next;
}

std::optional<QString> FakeDialogs::fileName(const window::form::FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (m_files.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> next = std::move(m_files.front());
    m_files.pop_front();
    return next;
}

}  // namespace quellar::testing
