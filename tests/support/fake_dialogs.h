#pragma once

#include <QStringList>
#include <deque>
#include <vector>

#include "window/form/environment.h"

namespace quellar::testing {

// Records every message box, file dialog and beep the window asks for, and answers from a
// script. An unscripted question is answered No, an unscripted file dialog is cancelled.
class FakeDialogs : public window::form::Dialogs {
  public:
    window::form::MessageAnswer message(const window::form::MessageRequest& request) override;
    std::optional<QString> fileName(const window::form::FileDialogRequest& request) override;
    void beep() override { ++beeps; }
    void notice(const QString& name, const window::form::MessageRequest& request) override {
        notices.push_back({name, request});
    }

    void answer(window::form::MessageAnswer next) { m_answers.push_back(next); }
    void chooseFile(std::optional<QString> next) { m_files.push_back(std::move(next)); }

    std::vector<window::form::MessageRequest> messages;
    std::vector<window::form::FileDialogRequest> fileDialogs;
    int beeps = 0;
    struct Notice {
        QString name;
        window::form::MessageRequest request;
    };
    std::vector<Notice> notices;

  private:
    std::deque<window::form::MessageAnswer> m_answers;
    std::deque<std::optional<QString>> m_files;
};

}  // namespace quellar::testing
