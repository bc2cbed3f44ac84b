// What a calculation process sets up before it runs.
#pragma once

// Sets the allocator to keep what the run frees and offers the heap's first
// 96 MB to the kernel for transparent huge pages. Called once, first thing,
// by a process that is to pay what a run pays: quarvel, and the benchmarks'
// child processes that build a building as a run does.
void ReservarMemoriaDelCalculo();
