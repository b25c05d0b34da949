#pragma once
// The open set of both planners. The rule is "smallest f, lowest id on equal f, and only an f below
// 2^31 is ever taken"; a heap on (f, id) with stale entries skipped picks exactly the node a linear
// scan in ascending id order with strict improvement would. Four children per node: half the
// levels of a binary heap, and the children of one node share a cache line.
#include <cstddef>
#include <cstdint>
#include <vector>

class tOpenSet {
 public:
  // No f at or above this is ever chosen (the scan's starting best).
  static constexpr float kNoBest = 2147483648.0f;

  void Clear() { heap.clear(); }
  // Adds without keeping the heap order; call Heapify before the next Peek or Pop.
  void Append(float f, int32_t id) { heap.push_back({f, id}); }
  void Heapify() {
    for (size_t i = heap.size() / kArity + 1; i-- > 0;) SiftDown(i);
  }
  void Push(float f, int32_t id) {
    heap.push_back({f, id});
    SiftUp(heap.size() - 1);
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
      PopTop();
    }
    return false;
  }
  void PopTop() {
    heap.front() = heap.back();
    heap.pop_back();
    if (!heap.empty()) SiftDown(0);
  }
  // (f, id) ordering of the open set.
  static bool Before(float fa, int32_t a, float fb, int32_t b) { return fa < fb || (fa == fb && a < b); }

  // Pops entries until one is still current (isCurrent(id, f)); false when none is left.
  template <class Current>
  bool PopBest(int32_t& id, Current&& isCurrent) {
    while (!heap.empty()) {
      Entry e = heap.front();
      PopTop();
      if (!isCurrent(e.id, e.f)) continue;
      if (!(e.f < kNoBest)) return false;
      id = e.id;
      return true;
    }
    return false;
  }

 private:
  static constexpr size_t kArity = 4;
  struct Entry {
    float f;
    int32_t id;
  };
  static bool Earlier(const Entry& a, const Entry& b) { return a.f < b.f || (a.f == b.f && a.id < b.id); }
  void SiftUp(size_t i) {
    Entry e = heap[i];
    while (i > 0) {
      size_t parent = (i - 1) / kArity;
      if (!Earlier(e, heap[parent])) break;
      heap[i] = heap[parent];
      i = parent;
    }
    heap[i] = e;
  }
  void SiftDown(size_t i) {
    const size_t n = heap.size();
    if (i >= n) return;
    Entry e = heap[i];
    for (;;) {
      size_t first = i * kArity + 1;
      if (first >= n) break;
      size_t best = first;
      size_t last = first + kArity < n ? first + kArity : n;
      for (size_t c = first + 1; c < last; ++c)
        if (Earlier(heap[c], heap[best])) best = c;
      if (!Earlier(heap[best], e)) break;
      heap[i] = heap[best];
      i = best;
    }
    heap[i] = e;
  }
  std::vector<Entry> heap;
};
