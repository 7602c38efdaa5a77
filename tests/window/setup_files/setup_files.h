#pragma once

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "window_fixture.h"

// Real setup files in a temporary folder, and the two file commands driven through their menu
// items with a scripted file dialog.
namespace quellar::testing {

// The file that saving right after start-up writes, line by line.
inline QList<QByteArray> startUpLines() {
    return {"91", "91", "91",   "244", "244",    "244", "24", "24", "24", "24", "24",
            "24", " 0", "1000", "1",   "V?.?.?", " 5",  " 0", " 3", "F",  "F",  "F"};
}

inline QByteArray fileOf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// The start-up file with some lines (counted from 1) replaced.
inline QByteArray startUpWith(const QList<std::pair<int, QByteArray>>& changes) {
    QList<QByteArray> lines = startUpLines();
    for (const auto& [number, line] : changes) {
        lines[number - 1] = line;
    }
    return fileOf(lines);
}

class SetupFolder {
  public:
    SetupFolder() {
        if (!m_dir.isValid()) {
            qFatal("no temporary folder for the test files");
        }
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write the test file %s", qPrintable(name));
        }
        return path(name);
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return file.readAll();
    }

    // The names in the folder, to see that a save leaves nothing behind.
    QStringList names() const {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

  private:
    QTemporaryDir m_dir;
};

inline void save(WindowFixture& window, const QString& path) {
    window.dialogs.chooseFile(path);
    window.action("MFSetMent")->trigger();
}

inline void open(WindowFixture& window, const QString& path) {
    window.dialogs.chooseFile(path);
    window.action("MFSetNyit")->trigger();
}

}  // namespace quellar::testing
