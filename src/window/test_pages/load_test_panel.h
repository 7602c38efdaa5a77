#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>

#include "core/diagnostics/load_test.h"
#include "window/test_pages/pclink_page.h"

namespace quellar::window::board_link {
class BoardLink;
}  // namespace quellar::window::board_link

namespace quellar::window::form {
class Dialogs;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::widgets {
class BusyControl;
}  // namespace quellar::window::widgets

namespace quellar::window::test_pages {

// The frame "Tápegység terhelési teszt:": `TapFel` energises one more motor phase per click,
// `TapStop` switches every axis off again. `LEDsav` and `Taptext` show the load reached, the
// permission boxes gate the steps past 100 % and 150 %, and the warning frame lights from the
// eighth step on. The level is kept in `LoadLevel` for the phase test.
class LoadTestPanel : public QObject {
    Q_OBJECT
  public:
    LoadTestPanel(const PcLinkPage& page, board_link::BoardLink& board, form::SharedState& state,
                  form::Dialogs& dialogs, QObject* parent = nullptr);
    ~LoadTestPanel() override;

    void tapFelClick();
    // `TapStop`'s click, and the stop of the load before a phase-test selection.
    void tapStopClick();

  private:
    // Sends `bytes`, `TapFel` disabled until they are out.
    void sendThenLetGo(std::span<const std::uint8_t> bytes);
    void showWarning(bool lit);
    void showLoad(diagnostics::Rgb colour, const QString& text);

    const PcLinkPage& m_page;
    board_link::BoardLink& m_board;
    form::SharedState& m_state;
    form::Dialogs& m_dialogs;
    diagnostics::LoadTest m_test;
    std::unique_ptr<widgets::BusyControl> m_busy;
};

}  // namespace quellar::window::test_pages
