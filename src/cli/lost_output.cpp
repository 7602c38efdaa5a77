#include "lost_output.h"

namespace quellar::cli {

LostOutput::LostOutput(std::ostream& stream, bool lost) : m_stream(stream) {
    if (lost) {
        m_kept = m_stream.rdbuf(&m_refusing);
    }
}

LostOutput::~LostOutput() {
    if (m_kept != nullptr) {
        // rdbuf clears the state; a failure seen is kept.
        const std::ios::iostate state = m_stream.rdstate();
        m_stream.rdbuf(m_kept);
        m_stream.setstate(state);
    }
}

}  // namespace quellar::cli
