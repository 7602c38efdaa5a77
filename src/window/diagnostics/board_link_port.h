#pragma once

#include "core/link/port.h"
#include "window/link/board_link.h"

namespace quellar::window {

// The board link seen as a port, so that the core's tick writes go through the link's guard
// like every other access of the window.
class BoardLinkPort final : public link::Port {
  public:
    explicit BoardLinkPort(BoardLink& board) : m_board(board) {}

    std::uint8_t read(std::uint32_t address) override { return m_board.read(address); }
    void write(std::uint32_t address, std::uint8_t value) override {
        m_board.write(address, value);
    }

  private:
    BoardLink& m_board;
};

}  // namespace quellar::window
