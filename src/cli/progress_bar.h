#pragma once

#include <cstddef>
#include <ostream>

namespace quellar::cli {

// A bar redrawn in place on a terminal line while the upload runs, as the window's `Bar` moves:
// "Feltöltés [##########          ]  50%  10/20 bájt". The line ends when the last byte is out.
class ProgressBar {
  public:
    ProgressBar(std::ostream& terminal, std::size_t total);

    void show(std::size_t sent);

  private:
    std::ostream& m_terminal;
    std::size_t m_total;
};

}  // namespace quellar::cli
