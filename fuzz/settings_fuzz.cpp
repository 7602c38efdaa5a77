// Feeds arbitrary bytes to the settings file as the window's store and quellar-cli read it, and
// checks that both take the same choices from it, that the file the window writes back reads
// the same for both, and that nothing crashes or hangs.

#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/ini_text.h"
#include "core/app/setting_names.h"
#include "core/app/settings_file.h"
#include "core/app/stored_choices.h"
#include "core/board/pin_map.h"
#include "stored_choices.h"
#include "window/shell/ini_settings_store.h"

namespace {

using namespace quellar;
namespace keys = app::settings_keys;

constexpr int kLptItems = 3;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

QString qt(std::string_view key) {
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// A file of the fuzzer's own, rewritten for every input; in memory where the system has a
// folder for that, since every write of the store is synced.
const std::string& scratchFile() {
    static const std::string path = [] {
        struct stat shm {};
        const bool inMemory = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode);
        std::string pattern =
            std::string(inMemory ? "/dev/shm" : "/tmp") + "/quellar-settings-fuzz-XXXXXX";
        require(::mkdtemp(pattern.data()) != nullptr);
        return pattern + "/quellar/quellar.ini";
    }();
    // The folder goes when the fuzzer ends.
    static const bool removedAtExit =
        std::atexit([] {
            std::filesystem::remove_all(
                std::filesystem::path(scratchFile()).parent_path().parent_path());
        }) == 0;
    require(removedAtExit);
    return path;
}

void writeScratch(std::string_view bytes) {
    const std::string& path = scratchFile();
    ::mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ::unlink((path + ".damaged").c_str());
}

struct Choices {
    std::optional<int> lpt;
    board::BoardRevision revision = board::BoardRevision::V40;
    std::string port;

    bool operator==(const Choices&) const = default;
};

std::optional<std::string> text(const std::optional<QString>& value) {
    return value ? std::optional(value->toStdString()) : std::nullopt;
}

// What the window's start-up makes of the store.
Choices windowChoices(window::shell::IniSettingsStore& store) {
    const QString section = qt(keys::kSection);
    Choices choices;
    choices.lpt = app::lptIndexFromStored(text(store.value(section, qt(keys::kLpt))), kLptItems);
    choices.revision =
        board::revisionFromText(text(store.value(section, qt(keys::kPcb))).value_or("40"));
    choices.port = text(store.value(section, qt(keys::kPort))).value_or("");
    app::stepRateFromStored(text(store.value(section, qt(keys::kSeb))));
    for (const std::string_view inv : keys::kInv) {
        app::inversionFromStored(text(store.value(section, qt(inv))));
    }
    return choices;
}

Choices toolChoices() {
    // As quellar-cli reads it: the settings file bounded by its configuration folder.
    const std::string& path = scratchFile();
    const cli::StoredChoices stored = cli::storedChoices(
        app::SettingsFile(path, std::filesystem::path(path).parent_path().parent_path().string()));
    return {app::lptIndexFromStored(stored.lpt, kLptItems), stored.revision, stored.port};
}

// Both readers of the file now in place agree.
Choices agreedChoices() {
    const auto store =
        window::shell::IniSettingsStore::atFile(QString::fromStdString(scratchFile()));
    const Choices fromWindow = windowChoices(*store);
    require(fromWindow == toolChoices());
    return fromWindow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    writeScratch(bytes);
    agreedChoices();

    // The text the core writes back holds every readable value and reads without damage.
    const app::IniDocument document = app::IniDocument::parse(bytes);
    const app::IniDocument reread = app::IniDocument::parse(document.text());
    require(reread.problems().empty());
    require(reread.text() == document.text());

    // What the window writes at shutdown (the texts it read, as strings) reads back the same
    // for both, and for the window exactly as written.
    auto store = window::shell::IniSettingsStore::atFile(QString::fromStdString(scratchFile()));
    const QString section = qt(keys::kSection);
    std::array<std::optional<QString>, 5> written;
    const std::array<std::string_view, 5> shutdownKeys{keys::kLpt, keys::kSeb, keys::kInv[0],
                                                       keys::kInv[1], keys::kInv[2]};
    for (std::size_t i = 0; i < shutdownKeys.size(); ++i) {
        written[i] = store->value(section, qt(shutdownKeys[i]));
        store->setValue(section, qt(shutdownKeys[i]), written[i].value_or(QStringLiteral("0")));
    }
    const Choices before = windowChoices(*store);
    store.reset();
    require(agreedChoices() == before);
    const auto after =
        window::shell::IniSettingsStore::atFile(QString::fromStdString(scratchFile()));
    require(after->notices().isEmpty());
    for (std::size_t i = 0; i < shutdownKeys.size(); ++i) {
        require(after->value(section, qt(shutdownKeys[i])) ==
                written[i].value_or(QStringLiteral("0")));
    }
    return 0;
}
