/*
 * Keeps one descriptor from the constructor's open to close(), with -1 for none. takeFor() has to
 * run before the first trace byte, since it truncates, and refusal() reads the flag it leaves.
 */
#include "vcd_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/files/file_identity.h"
#include "window/form/texts.h"

namespace quellar::program {

VcdFile::VcdFile(const QString& path) : m_path(path) {
    if (!path.isEmpty()) {
        // Not truncated yet: it may turn out to be the port's record.
        m_descriptor = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    }
}

VcdFile::~VcdFile() {
    // The result is lost here, so a caller that must know of a failed write calls close() itself
    // first.
    close();
}

bool VcdFile::takeFor(const port_survey::PortChoice& port) {
    if (!isOpen()) {
        return true;
    }
    if (port.kind == port_survey::PortChoice::Kind::Record &&
        files::sameFile(port.device, QFile::encodeName(m_path).toStdString())) {
        return false;
    }
    struct stat info {};
    // A pipe or a terminal has nothing to empty.
    if (::fstat(m_descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        m_emptyingFailed = ::ftruncate(m_descriptor, 0) != 0;
    }
    return !m_emptyingFailed;
}

QString VcdFile::refusal() const {
    if (m_emptyingFailed) {
        return window::form::Texts::tr("A VCD fájl nem írható: ") + m_path;
    }
    return window::form::Texts::tr(
               "A(z) --vcd %1 a record: port fájlja maga: a nyom és a port írásai "
               "összekeverednének. A program nem indul.")
        .arg(m_path);
}

bool VcdFile::close() {
    if (m_descriptor < 0) {
        return true;
    }
    const bool closed = ::close(m_descriptor) == 0;
    // Given up even after a failed close: Linux has freed the number by then, and a second ::close
    // could hit another file that reuses it. Repeated calls return true.
    m_descriptor = -1;
    return closed;
}

}  // namespace quellar::program
