#include "mesh/store/StorePages.h"

#include <cstdlib>
#include <new>

#include "mesh/platform/Platform.h"

namespace section3d {

namespace {

void* ZeroedFromHeap(std::size_t bytes) {
  void* page = std::calloc(1, bytes);
  if (page == nullptr) throw std::bad_alloc();
  return page;
}

}  // namespace

#if SECTION3D_STORE_PAGES_FROM_SYSTEM

namespace {

// Pages below this come from the C library's heap: a store of the default capacity (16 KB a
// table) or a small one then costs no system call and no page fault of its own, and zeroing
// the page costs less than mapping it.
constexpr std::size_t SmallestMappedPage = std::size_t{64} << 10;

}  // namespace

void* NewStorePage(std::size_t bytes, PageBacking backing) {
  if (bytes < SmallestMappedPage) return ZeroedFromHeap(bytes);
  return MapSystemPages(bytes, backing == PageBacking::Huge);
}

void FreeStorePage(void* page, std::size_t bytes) {
  if (bytes < SmallestMappedPage) {
    std::free(page);
  } else {
    UnmapSystemPages(page, bytes);
  }
}

#else

void* NewStorePage(std::size_t bytes, PageBacking) {
  return ZeroedFromHeap(bytes);
}

void FreeStorePage(void* page, std::size_t) {
  std::free(page);
}

#endif

}  // namespace section3d
