// The parent's side of the tests that kill a game while it writes a file.
#pragma once

#include <sys/types.h>

// Waits for a forked child (a failed fork, child < 0, fails the test),
// killing it first after `killAfterMicroseconds` unless that is negative.
// Then removes the hidden scratch files that a write killed midway leaves in
// media/, so the next round starts without them. Returns the wait status,
// or -1 for a failed fork.
int reapChild(pid_t child, long killAfterMicroseconds);
