// The memory of the mesh store's table pages, zeroed when they are made.
#pragma once

#include <cstddef>

namespace section3d {

// The most that one page holds. On Linux and Windows a large page is mapped straight from the
// system, which hands it out zeroed and backs only the parts that are written: a large page costs
// a small mesh nothing. Elsewhere pages come from calloc, which zeroes all of them, so they stay
// small.
#if (defined(__linux__) && !defined(__EMSCRIPTEN__)) || defined(_WIN32)
#define SECTION3D_STORE_PAGES_FROM_SYSTEM 1
inline constexpr std::size_t StorePageBytes = std::size_t{2} << 20;
#else
#define SECTION3D_STORE_PAGES_FROM_SYSTEM 0
inline constexpr std::size_t StorePageBytes = std::size_t{32} << 10;
#endif

// What backs a page. A table's first page stays on the system's ordinary pages, even where the
// system would make huge ones of its own accord, so that a small mesh in a large store holds
// little for each table. Its further pages are asked for only by meshes of hundreds of thousands
// of nodes, which huge pages, where the system has them, spare most of their page faults.
enum class PageBacking { Ordinary, Huge };

// A zeroed page of the given size (StorePageBytes at most), or std::bad_alloc. This and
// FreeStorePage are all that a platform provides for the store.
void* NewStorePage(std::size_t bytes, PageBacking backing);

// Gives back a page of NewStorePage; bytes as the page was asked for.
void FreeStorePage(void* page, std::size_t bytes);

}  // namespace section3d
