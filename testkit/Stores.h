// Mesh stores for tests and checks, and telling two of them apart.
#pragma once

#include <memory>

#include "mesh/store/MeshStore.h"

namespace section3d::testkit {

// A store as the programs make one, on the heap as they keep theirs: every entry 0, and no page
// of its tables made until an entry of it is written, so that even the largest capacity costs a
// test only what it writes.
std::unique_ptr<MeshStore> FreshStore(std::int32_t capacity = MeshStore::DefaultCapacity);

// The one store that this process shares among all its calls, made afresh with the capacity
// asked for on each.
MeshStore& ScratchStore(std::int32_t capacity = MeshStore::DefaultCapacity);

// Gives back what the scratch store holds, if it was asked for since the last time: a fuzz
// target calls it after every input, as memory kept from one input to the next looks like a
// leak to libFuzzer, which then runs inputs again to find it.
void ReleaseScratchStore();

// Every coordinate, slot and count of the two stores is the same, coordinates bit for bit. The
// exports write each coordinate's shortest text, "-0" for -0.0 and "0" for 0.0, so two stores
// that are equal by value can still write different files.
bool SameStore(const MeshStore& a, const MeshStore& b);

}  // namespace section3d::testkit
