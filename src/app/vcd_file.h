#pragma once

#include <QString>

#include "core/port_survey/port_choice.h"

// The file of the window's --vcd: opened before the run, so that a path that cannot be written
// is told at once, and emptied only once it is known not to be the record of a `record:` port,
// which the trace would overwrite and mix with its own lines.
namespace quellar::program {

class VcdFile {
  public:
    // No file for an empty path.
    explicit VcdFile(const QString& path);
    ~VcdFile();
    VcdFile(const VcdFile&) = delete;
    VcdFile& operator=(const VcdFile&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // A path was given but cannot be opened for writing.
    bool unwritable() const { return !m_path.isEmpty() && m_descriptor < 0; }
    int descriptor() const { return m_descriptor; }

    // Empties the file for the trace, unless it is the record file of `port` under any name
    // (same device and inode); false then, and the file is left as it is. False as well when the
    // file cannot be emptied: a trace written over old content would end in it.
    bool takeFor(const port_survey::PortChoice& port);
    // What the operator is told when takeFor refused.
    QString refusal() const;
    // Closes the file; false when the close reported a failure of what was written.
    bool close();

  private:
    QString m_path;
    int m_descriptor = -1;
    bool m_emptyingFailed = false;
};

}  // namespace quellar::program
