#pragma once

// The standard descriptors a program may have been started without.

namespace quellar::files {

// Which of the descriptors 0, 1 and 2 were closed when the program started.
struct ClosedStandardDescriptors {
    bool input = false;
    bool output = false;
    bool error = false;

    bool operator==(const ClosedStandardDescriptors&) const = default;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, and tells which were.
// A program started with them closed (by cron, a service manager, `>&-`) would otherwise hand
// their numbers to the first files it opens, the port's device or record among them, and a
// message meant for the error output would land on the port's lines. First thing in main, before
// any thread runs or any file is opened: the kernel gives out the lowest free number.
ClosedStandardDescriptors openClosedStandardDescriptors();

}  // namespace quellar::files
