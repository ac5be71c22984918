// Gives the memory that start-up used and freed again back to the system.
// The allocator keeps freed blocks for later use; what the start-up threads
// (the zone table, the store read) left behind would otherwise stay part of
// the running clock's resident memory for its whole life.
#pragma once

void ReturnFreedMemory();

