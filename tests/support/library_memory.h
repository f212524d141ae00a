// The bytes the graphics library holds, counted as it asks for them and
// gives them back: every bitmap, font and sample it makes comes out of them.
// The counting passes every call on to the C library unchanged, so it can be
// switched on and off at any time.
#pragma once

// Counts from now on, from zero.
void countLibraryMemory();
// Stops counting; the library goes on with the C library's own functions.
void stopCountingLibraryMemory();
// What the library asked for and has not given back since counting began.
long long libraryMemoryHeld();
