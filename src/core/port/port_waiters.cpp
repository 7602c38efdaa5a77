/*
 * Finds the processes that hold up a ppdev port by walking /proc, and words the result for the
 * operator. portWaiters first narrows the processes to those with a descriptor on the device, then
 * asks waitOf what their threads are doing. Everything is read through ProcessFiles, and a process
 * may end between two reads, so a missing answer is a normal case at every step. stallNotice and
 * stallStatus take the finished PortWaiters and read nothing themselves.
 */
#include "core/port/port_waiters.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>

#include "core/board/protocol.h"
#include "core/files/file_bytes.h"
#include "core/i18n/language.h"
#include "core/port/ppdev_requests.h"

namespace quellar::port {

namespace {

// Far more than a line of comm, syscall or wchan holds.
constexpr std::size_t kLongestRead = 4096;

// Where a claim that waits for its port sleeps (parport_claim_or_block).
constexpr std::string_view kClaimWait = "parport_claim";

// Accepts the text only when all of it is a number: "42" gives 42, while "42a", "self" and an
// empty text give nothing. This is what picks the process folders out of the other entries of
// /proc.
std::optional<int> numberOf(std::string_view text) {
    int number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::string firstLine(std::string text) {
    text.erase(std::find(text.begin(), text.end(), '\n'), text.end());
    return text;
}

// /proc/PID/task/TID/syscall: "NR ARG1 ARG2 ..." in decimal and then hex while the thread is in
// a system call, "-1 ..." or "running" otherwise.
bool claimsIn(const std::string& syscall, const std::set<int>& descriptors) {
    std::istringstream fields(syscall);
    long number = 0;
    std::string descriptor;
    std::string request;
    // "running" fails to parse as a number, and the -1 of a thread outside a system call parses
    // but differs from SYS_ioctl, so both end here.
    if (!(fields >> number >> descriptor >> request) || number != SYS_ioctl) {
        return false;
    }
    // The first two arguments of ioctl are the descriptor and the request. Base 16 accepts the 0x
    // prefix, so "0xb" is looked up as descriptor 11.
    return descriptors.contains(static_cast<int>(std::strtol(descriptor.c_str(), nullptr, 16))) &&
           std::strtoul(request.c_str(), nullptr, 16) == PPCLAIM;
}

// Claims means that one thread was found in a claim, Other that something could be read and no
// claim showed, and Unseen that no thread gave any information. The last two stay apart because
// portWaiters drops a process on Other but still lists it on Unseen.
enum class Wait { Claims, Other, Unseen };

// What the threads of `process` wait for, with `descriptors` its descriptors of the port.
Wait waitOf(ProcessFiles& files, const std::string& process, const std::set<int>& descriptors) {
    const std::vector<std::string> threads =
        files.list(process + "/task").value_or(std::vector<std::string>{});
    bool seen = false;
    for (const std::string& thread : threads) {
        const std::string folder = process + "/task/" + thread;
        // One claiming thread decides for the whole process, so the search ends there. A thread
        // seen doing something else only rules out Unseen, and the remaining threads are still
        // looked at.
        if (const auto syscall = files.read(folder + "/syscall")) {
            seen = true;
            if (claimsIn(*syscall, descriptors)) {
                return Wait::Claims;
            }
        }
        // The symbol of the sleep, or "0" where this user may not see it.
        if (const auto wchan = files.read(folder + "/wchan"); wchan && *wchan != "0") {
            seen = true;
            if (wchan->find(kClaimWait) != std::string::npos) {
                return Wait::Claims;
            }
        }
    }
    return seen ? Wait::Other : Wait::Unseen;
}

// Names take precedence over the hint at another user's program. An empty result means that there
// is neither, and both callers use it to choose the wording that names nobody.
std::string waitersText(const PortWaiters& waiters) {
    std::string text;
    for (const std::string& name : waiters.names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    if (text.empty() && waiters.othersHidden) {
        text = i18n::translate("Quellar", "egy másik felhasználó programja");
    }
    return text;
}

}  // namespace

// An unopenable folder gives nothing, an empty one an empty list; portWaiters relies on the
// difference to notice processes it may not look into. Sorting makes the result independent of the
// order readdir happens to deliver.
std::optional<std::vector<std::string>> RealProcessFiles::list(const std::string& path) {
    DIR* folder = ::opendir((m_root + path).c_str());
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> RealProcessFiles::link(const std::string& path) {
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink((m_root + path).c_str(), target.data(), target.size());
    // readlink neither ends the text with a null nor reports a cut, so a completely filled buffer
    // is treated as a target that may be incomplete.
    if (length < 0 || static_cast<std::size_t>(length) == target.size()) {
        return std::nullopt;
    }
    return std::string(target.data(), static_cast<std::size_t>(length));
}

std::optional<std::string> RealProcessFiles::read(const std::string& path) {
    // A file of /proc may refuse only its reading: syscall does so for a thread this user may
    // not trace.
    files::FileBytes read = files::readFileBytes(m_root + path, kLongestRead);
    if (read.status != files::ReadStatus::Read) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

PortWaiters portWaiters(ProcessFiles& files, const std::string& device, int ownProcess) {
    PortWaiters waiters;
    if (device.empty()) {
        return waiters;
    }
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& entry : files.list("/proc").value_or(std::vector<std::string>{})) {
        const std::optional<int> id = numberOf(entry);
        if (!id || *id == ownProcess) {
            continue;
        }
        const std::string process = "/proc/" + entry;
        const auto descriptors = files.list(process + "/fd");
        // The process is passed over, but the flag remains, so that waitersText can still point to
        // another user's program when no name was found.
        if (!descriptors) {
            waiters.othersHidden = true;
            continue;
        }
        std::set<int> onDevice;
        for (const std::string& descriptor : *descriptors) {
            // A link that cannot be read is an empty optional, which never equals the device name,
            // so that descriptor is left out.
            if (files.link(process + "/fd/" + descriptor) == device) {
                onDevice.insert(numberOf(descriptor).value_or(-1));
            }
        }
        // Unseen counts as waiting: the process has the port open and nothing shows that it is
        // busy with something else.
        if (!onDevice.empty() && waitOf(files, process, onDevice) != Wait::Other) {
            const std::string name = firstLine(files.read(process + "/comm").value_or("?"));
            found.emplace_back(*id, name + " (" + entry + ")");
        }
    }
    // Sorting the pairs orders them by the numeric id. The folder list is in text order, which
    // would put 1000 before 42.
    std::sort(found.begin(), found.end());
    for (auto& [id, name] : found) {
        waiters.names.push_back(std::move(name));
    }
    return waiters;
}

std::string stallNotice(const PortWaiters& waiters) {
    const std::string who = waitersText(waiters);
    if (who.empty()) {
        return i18n::filledIn(
            i18n::translate("Quellar",
                            "A vezérlő nem kapta meg egészben az üzenetet: a port írása %1 ms-nál "
                            "tovább nem tért vissza, és nem látszik, melyik program tartja fel. "
                            "Ismételje meg az átvitelt."),
            {std::to_string(board::kByteGap.count())});
    }
    return i18n::filledIn(
        i18n::translate("Quellar",
                        "A vezérlő nem kapta meg egészben az üzenetet: egy másik program vár a "
                        "portra (%1), és amíg vár, a kernel feltartja a port minden írását; "
                        "addig jelzés sem állítja le a Quellart. Zárja be azt a programot, "
                        "majd ismételje meg az átvitelt."),
        {who});
}

std::string stallStatus(const PortWaiters& waiters) {
    const std::string who = waitersText(waiters);
    if (who.empty()) {
        return i18n::translate("Quellar", "Az átvitel áll: a port írása nem tér vissza");
    }
    return i18n::filledIn(i18n::translate("Quellar", "Az átvitel áll, a portra vár: %1"), {who});
}

}  // namespace quellar::port
