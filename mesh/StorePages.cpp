#include "mesh/StorePages.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace section3d {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

void* Map(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return mapped;
}

// A huge page must start on its own boundary: twice the bytes are mapped, and what lies outside
// the aligned page given back.
void* MapAligned(std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(Map(2 * bytes));
  const std::uintptr_t aligned = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
  if (aligned > start) ::munmap(reinterpret_cast<void*>(start), aligned - start);
  const std::uintptr_t end = start + 2 * bytes;
  if (end > aligned + bytes)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* NewStorePage(bool later) {
  // Advice alone: a system without huge pages maps small ones as before. A first page is kept
  // out of them even where a system would make them of its own accord, so that a small mesh
  // does not hold 2 MB for each table.
  void* page = later ? MapAligned(StorePageBytes) : Map(StorePageBytes);
  ::madvise(page, StorePageBytes, later ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  return page;
}

void FreeStorePage(void* page) {
  ::munmap(page, StorePageBytes);
}

#else

void* NewStorePage(bool) {
  void* page = std::calloc(1, StorePageBytes);
  if (page == nullptr) throw std::bad_alloc();
  return page;
}

void FreeStorePage(void* page) {
  std::free(page);
}

#endif

}  // namespace section3d
