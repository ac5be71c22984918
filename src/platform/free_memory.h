// Gives the memory that start-up used and freed again back to the system.
// The allocator keeps freed blocks for later use; what the start-up threads
// (the zone table, the store read) left behind would otherwise stay part of
// the running clock's resident memory for its whole life.
#pragma once

void ReturnFreedMemory();

// Lets every thread allocate from the one arena of the main thread. The
// clock's helper threads (fonts, zone table, login manager) run only at
// start-up; an arena of their own each would stay resident afterwards for
// the little they allocated. Called before any thread starts.
void ShareOneMemoryArena();
