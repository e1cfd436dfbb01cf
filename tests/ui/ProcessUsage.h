#pragma once

// What the test process holds, read from /proc, for tests that check nothing piles up.
namespace processusage
{

int openDescriptors();
// VmRSS in kB; -1 when it cannot be read.
long residentKb();
// What may grow: resident memory in a normal build. Under AddressSanitizer resident memory also holds the
// redzones and freed blocks the sanitizer keeps apart, so the allocator's own count of live bytes is taken.
long growingKb();

} // namespace processusage
