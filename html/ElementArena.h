// The memory a map parses its elements and their attributes into: a few large
// blocks in place of one heap allocation per element and per attribute, all
// given back at once when the map dies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace HTMLParser {

class ElementArena {
 public:
  ElementArena() = default;
  ElementArena(const ElementArena&) = delete;
  ElementArena& operator=(const ElementArena&) = delete;

  // The first block holds about this many bytes: a page of n characters needs
  // roughly n bytes of elements and attributes.
  void Reserve(size_t bytes) {
    if (m_blocks.empty()) m_nextBlockSize = std::max(kMinBlock, std::min(bytes, kMaxBlock));
  }

  // Objects made here are destroyed by their owner (destructor only); their
  // memory is reused by nobody until the arena goes.
  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  void* Allocate(size_t size, size_t align) {
    size_t pad = (align - reinterpret_cast<uintptr_t>(m_next) % align) % align;
    if (m_next == nullptr || pad + size > m_left) {
      size_t blockSize = std::max(m_nextBlockSize, size + align);
      m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize));
      m_next = m_blocks.back().get();
      m_left = blockSize;
      m_nextBlockSize = std::min(m_nextBlockSize * 2, kMaxBlock);
      pad = (align - reinterpret_cast<uintptr_t>(m_next) % align) % align;
    }
    std::byte* p = m_next + pad;
    m_next = p + size;
    m_left -= pad + size;
    return p;
  }

 private:
  static constexpr size_t kMinBlock = 1024;
  static constexpr size_t kMaxBlock = 256 * 1024;

  std::vector<std::unique_ptr<std::byte[]>> m_blocks;
  std::byte* m_next = nullptr;
  size_t m_left = 0;
  size_t m_nextBlockSize = kMinBlock;
};

// Storage for a container of a parsed element (its attribute list) from the
// arena, or from the heap when there is none. Memory from the arena is never
// given back one piece at a time.
template <typename T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator(ElementArena* arena = nullptr) : m_arena(arena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) : m_arena(other.GetArena()) {}

  T* allocate(size_t n) {
    if (!m_arena) return std::allocator<T>().allocate(n);
    return static_cast<T*>(m_arena->Allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (!m_arena) std::allocator<T>().deallocate(p, n);
  }
  ElementArena* GetArena() const { return m_arena; }
  friend bool operator==(const ArenaAllocator& a, const ArenaAllocator& b) { return a.m_arena == b.m_arena; }

 private:
  ElementArena* m_arena;
};

}  // namespace HTMLParser
