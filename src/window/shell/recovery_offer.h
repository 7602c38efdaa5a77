#pragma once

namespace quellar::window::form {
struct Environment;
struct SharedState;
}  // namespace quellar::window::form

namespace quellar::window::setup_files {
class SetupFileCommands;
}  // namespace quellar::window::setup_files

namespace quellar::window::shell {

// After start-up: every recovery copy that a previous run left (beside the settings, or in the
// user's private folder of /var/tmp or /tmp) is offered in turn. A copy that is opened or
// declined is removed; one that cannot be read (a read error, junk, no value at all) is kept
// beside itself as "<copy>.damaged" and the operator is told where, as it may still hold what
// the operator typed.
void offerRecoveryCopies(form::Environment& environment, form::SharedState& state,
                         setup_files::SetupFileCommands& setupFiles);

}  // namespace quellar::window::shell
