#pragma once
// Process-wide settings every program applies first thing in main().

#include "orlume/core/io_error.hpp"

namespace orlume {

// Ignores the broken-pipe signal for the whole process, so a write to a socket or pipe whose reader
// is gone fails with IoErrorKind::BrokenPipe instead of ending the program. Every program
// (application, daemon, presenter, probe, tools) calls it at the start of main(), before any
// thread or child process exists.
IoResult<void> ignore_sigpipe();

// Marks every descriptor above standard error close-on-exec: whatever the program's launcher left
// open (a socket, a pipe, a file) reaches no program this one starts, its web processes included.
// Marked rather than closed, so the process itself loses nothing. Programs that start others call
// it at the start of main(), and again just before they replace themselves (exec).
IoResult<void> keep_descriptors_from_children();

}  // namespace orlume
