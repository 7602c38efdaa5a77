#include "core/app/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/file_bytes.h"
#include "core/files/replacing_write.h"
#include "core/i18n/language.h"

namespace quellar::app {

namespace {

// No settings file of the window comes near this; a longer one is not read past it.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
// The operator is shown this many damaged lines; the rest are counted.
constexpr std::size_t kShownProblems = 5;

// Returns the Hungarian source text; problemText must pass it through translate.
const char* damageWhy(IniDamage damage) {
    switch (damage) {
        case IniDamage::NoEquals:
            return QUELLAR_TRANSLATE_NOOP("Quellar", "nincs benne „=” jel");
        case IniDamage::UnclosedHeader:
            return QUELLAR_TRANSLATE_NOOP("Quellar", "a szakasz neve után hiányzik a „]”");
        case IniDamage::UnclosedQuote:
            return QUELLAR_TRANSLATE_NOOP("Quellar",
                                          "az idézőjel nincs lezárva, az érték nem olvasható");
        case IniDamage::EmptyKey:
            return QUELLAR_TRANSLATE_NOOP("Quellar", "hiányzik a kulcs neve");
        case IniDamage::NotText:
            return QUELLAR_TRANSLATE_NOOP("Quellar", "az érték nem UTF-8 szöveg, nem olvasható");
    }
    // Reached by a value outside the enumeration only; with no default above, the compiler can
    // warn of a new kind left out.
    return "";
}

std::string problemText(const IniProblem& problem) {
    return i18n::filledIn(
        i18n::translate("Quellar", "%1. sor: %2"),
        {std::to_string(problem.line), i18n::translate("Quellar", damageWhy(problem.damage))});
}

std::string damageText(const std::string& path, const std::vector<IniProblem>& problems) {
    std::string text = i18n::translate("Quellar", "A beállítások fájlja sérült: ") + path;
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        text += "\r\n" + problemText(problems[i]);
    }
    if (problems.size() > kShownProblems) {
        text += i18n::filledIn(i18n::translate("Quellar", "\r\n… és még %1 hibás sor"),
                               {std::to_string(problems.size() - kShownProblems)});
    }
    return text +
           i18n::translate("Quellar",
                           "\r\nAz olvasható értékek érvényesek, a többi az alapértékét kapja.");
}

std::string unreadableText(const std::string& path, files::ReadStatus status, int error) {
    const std::string why = status == files::ReadStatus::NotAFile
                                ? i18n::translate("Quellar", "nem közönséges fájl")
                                : i18n::filledIn(i18n::translate("Quellar", "nem olvasható (%1)"),
                                                 {std::strerror(error)});
    return i18n::filledIn(
        i18n::translate("Quellar",
                        "A beállítások fájlja %1: %2\r\nMinden beállítás az alapértékét "
                        "kapja."),
        {why, path});
}

// Nothing for a path that does not exist, which includes a link whose target is gone.
std::optional<std::string> realPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    return std::string(resolved);
}

bool linkExists(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link with a missing target still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

// The owner of the configuration folder, or of the home that holds it while it is missing.
std::optional<struct stat> configOwner(const std::string& configFolder) {
    struct stat info {};
    if (::stat(configFolder.c_str(), &info) == 0 ||
        ::stat(files::parentFolder(configFolder).c_str(), &info) == 0) {
        return info;
    }
    return std::nullopt;
}

// As root in another user's folder, what is created is handed to that user, who could not
// change their own settings afterwards otherwise.
void handOver(const std::string& path, const std::string& configFolder) {
    const auto owner = configOwner(configFolder);
    if (::geteuid() == 0 && owner && owner->st_uid != 0) {
        // A refusal leaves the file root's; the user can still read it, only not replace it.
        [[maybe_unused]] const int handed = ::lchown(path.c_str(), owner->st_uid, owner->st_gid);
    }
}

// Creates the folder and the ones above it that are missing.
bool makeFolders(const std::string& folder, const std::string& configFolder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        // Something that exists but is no folder fails here, as nothing can be created in it.
        return S_ISDIR(info.st_mode);
    }
    const std::string parent = files::parentFolder(folder);
    // Works upwards first, since mkdir makes a single level; the test against the parent ends the
    // climb at the top.
    if (parent == folder || !makeFolders(parent, configFolder)) {
        return false;
    }
    // EEXIST is accepted because another process may have made the folder since the stat above.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        return false;
    }
    handOver(folder, configFolder);
    return true;
}

}  // namespace

std::string configurationFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && *xdgConfigHome != '\0') {
        return xdgConfigHome;
    }
    if (home != nullptr && *home != '\0') {
        return std::string(home) + "/.config";
    }
    // An empty folder is passed on by settingsFilePath as an empty path.
    return {};
}

std::string settingsFilePath(const std::string& configFolder, std::string_view application) {
    if (configFolder.empty()) {
        return {};
    }
    const std::string name(application);
    // Folder /c and application App give /c/App/App.ini.
    return configFolder + "/" + name + "/" + name + ".ini";
}

std::string damagedCopyPath(const std::string& path) {
    return path + ".damaged";
}

namespace {

// The settings file or its folder when it leads out of the configuration folder of another user
// while the process runs as root; empty when writing is fine.
std::string linkOutOfReach(const std::string& path, const std::string& configFolder) {
    const auto owner = configOwner(configFolder);
    if (::geteuid() != 0 || !owner || owner->st_uid == 0) {
        return {};
    }
    // The closing slash matters: without it /c/config2 would pass as lying inside /c/config.
    const std::string inside = realPath(configFolder).value_or(configFolder) + "/";
    for (const std::string& reached : {files::parentFolder(path), path}) {
        if (!linkExists(reached)) {
            continue;
        }
        const std::optional<std::string> real = realPath(reached);
        // A link that cannot be resolved is refused too, since its target cannot be compared.
        if (!real || !real->starts_with(inside)) {
            return reached;
        }
    }
    return {};
}

std::string refusalText(const std::string& reached, const std::string& configFolder) {
    if (reached.empty()) {
        return {};
    }
    return i18n::filledIn(
        i18n::translate("Quellar",
                        "A beállítások nem menthetők: %1 szimbolikus linken át a "
                        "beállítások mappáján (%2) kívülre vezet, és a program "
                        "rendszergazdaként (root) fut egy másik felhasználó mappájában. A "
                        "beállítások ebben a futásban nem íródnak ki."),
        {reached, configFolder});
}

}  // namespace

// Runs the same test as the constructor, for a caller that has no SettingsFile.
std::string settingsWriteRefusal(const std::string& path, const std::string& configFolder) {
    return refusalText(linkOutOfReach(path, configFolder), configFolder);
}

SettingsFile::SettingsFile(std::string path, std::string configFolder)
    : m_path(std::move(path)), m_configFolder(std::move(configFolder)) {
    if (m_path.empty()) {
        return;
    }
    // Worked out once and kept: a refusal holds for the life of the object, while reading goes on.
    m_refusedLink = linkOutOfReach(m_path, m_configFolder);
    // One byte over the limit tells a longer file from one that fits exactly.
    const files::FileBytes read = files::readFileBytes(m_path, kMaxSettingsBytes + 1);
    m_readStatus = read.status;
    m_readError = read.error;
    if (read.status != files::ReadStatus::Read) {
        // A missing file leaves nothing to keep; any other failed read does, so setValue moves the
        // file aside before writing.
        m_keepDamaged = read.status != files::ReadStatus::Missing;
        return;
    }
    // A longer file is no file of the window: its start counts, and it is kept as it is.
    const std::string_view text = std::string_view(read.bytes).substr(0, kMaxSettingsBytes);
    m_document = IniDocument::parse(text);
    m_tooLong = read.bytes.size() > kMaxSettingsBytes;
    m_problems = m_document.problems();
    m_keepDamaged = m_tooLong || !m_problems.empty();
}

std::string SettingsFile::damage() const {
    if (m_path.empty() || m_readStatus == files::ReadStatus::Missing) {
        return {};
    }
    if (m_readStatus != files::ReadStatus::Read) {
        return unreadableText(m_path, m_readStatus, m_readError);
    }
    if (m_tooLong) {
        return i18n::translate("Quellar",
                               "A beállítások fájlja több mint 1 MiB, csak az eleje számít: ") +
               m_path;
    }
    return m_problems.empty() ? std::string() : damageText(m_path, m_problems);
}

std::string SettingsFile::writeFailure() const {
    if (m_writeError == 0) {
        return {};
    }
    return i18n::filledIn(i18n::translate("Quellar", "A beállítások nem írhatók ki: %1 (%2)"),
                          {m_path, std::strerror(m_writeError)});
}

std::string SettingsFile::refusal() const {
    return refusalText(m_refusedLink, m_configFolder);
}

std::optional<std::string> SettingsFile::value(std::string_view section,
                                               std::string_view key) const {
    return m_document.value(section, key);
}

bool SettingsFile::setValue(std::string_view section, std::string_view key, std::string value) {
    m_document.setValue(section, key, std::move(value));
    return write();
}

bool SettingsFile::setValues(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& values) {
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (m_document.value(section, key) != value) {
            m_document.setValue(section, key, value);
            changed = true;
        }
    }
    // On a slow or stalled home every write holds the caller for its syncs; a file that holds
    // these values already, as last read or written, is left alone.
    if (!changed && !m_keepDamaged && m_writeError == 0) {
        return !m_path.empty() && m_refusedLink.empty();
    }
    return write();
}

bool SettingsFile::write() {
    // Without a file, or refused with its reason told at start-up, nothing is to be written.
    if (m_path.empty() || !m_refusedLink.empty()) {
        return false;
    }
    errno = 0;
    if (!makeFolders(files::parentFolder(m_path), m_configFolder)) {
        // A file where a folder should be leaves errno alone.
        m_writeError = errno != 0 ? errno : ENOTDIR;
        return false;
    }
    if (m_keepDamaged) {
        if (std::rename(m_path.c_str(), damagedCopyPath(m_path).c_str()) != 0 && errno != ENOENT) {
            m_writeError = errno;
            return false;
        }
        m_keepDamaged = false;
    }
    const bool existed = linkExists(m_path);
    const std::string text = m_document.text();
    const files::ReplaceResult written = files::replaceFile(m_path, {text});
    if (written.end != files::ReplaceEnd::Written) {
        m_writeError = written.error != 0 ? written.error : EIO;
        return false;
    }
    m_writeError = 0;
    if (!existed) {
        handOver(m_path, m_configFolder);
    }
    return true;
}

}  // namespace quellar::app
