#pragma once
// The open set of both planners. The rule is "smallest f, lowest id on equal f, and only an f below
// 2^31 is ever taken"; a binary heap on (f, id) with stale entries skipped picks exactly the node a
// linear scan in ascending id order with strict improvement would.
#include <algorithm>
#include <cstdint>
#include <vector>

class tOpenSet {
 public:
  // No f at or above this is ever chosen (the scan's starting best).
  static constexpr float kNoBest = 2147483648.0f;

  void Clear() { heap.clear(); }
  // Adds without keeping the heap order; call Heapify before the next Peek or Pop.
  void Append(float f, int32_t id) { heap.push_back({f, id}); }
  void Heapify() { std::make_heap(heap.begin(), heap.end(), Later{}); }
  void Push(float f, int32_t id) {
    heap.push_back({f, id});
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
  // The best current entry without taking it; stale entries on top are dropped. No threshold here.
  template <class Current>
  bool Peek(int32_t& id, float& f, Current&& isCurrent) {
    while (!heap.empty()) {
      const Entry& e = heap.front();
      if (isCurrent(e.id, e.f)) {
        id = e.id;
        f = e.f;
        return true;
      }
      std::pop_heap(heap.begin(), heap.end(), Later{});
      heap.pop_back();
    }
    return false;
  }
  void PopTop() {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    heap.pop_back();
  }
  // (f, id) ordering of the open set.
  static bool Before(float fa, int32_t a, float fb, int32_t b) { return fa < fb || (fa == fb && a < b); }

  // Pops entries until one is still current (isCurrent(id, f)); false when none is left.
  template <class Current>
  bool PopBest(int32_t& id, Current&& isCurrent) {
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), Later{});
      Entry e = heap.back();
      heap.pop_back();
      if (!isCurrent(e.id, e.f)) continue;
      if (!(e.f < kNoBest)) return false;
      id = e.id;
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    float f;
    int32_t id;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const { return a.f > b.f || (a.f == b.f && a.id > b.id); }
  };
  std::vector<Entry> heap;
};
