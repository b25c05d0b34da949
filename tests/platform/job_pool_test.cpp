// The job pool: at most two threads of its own name, heavier jobs first (a batch
// is posted whole before any starts), a stopped pool takes nothing and leaves what it had not started to the taker;
// a job that threw is done again by its taker.
#include "platform/job_pool.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/job_table.h"

namespace {

using engine::TJobPool;

std::string ThreadName() {
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

class JobPoolTest : public ::testing::Test {
 protected:
  void TearDown() override { TJobPool::Get().Stop(); }
};

TEST_F(JobPoolTest, JobsRunOnAtMostTwoNamedThreadsHeavierFirst) {
  TJobPool& pool = TJobPool::Get();
  EXPECT_FALSE(pool.Post([] {})) << "not started";
  pool.Start(8);
  EXPECT_LE(pool.ThreadCount(), TJobPool::kMaxThreads);
  EXPECT_GE(pool.ThreadCount(), 1u);
  pool.Stop();
  EXPECT_FALSE(pool.IsRunning());

  // One thread, held busy while the rest are queued: they then run by weight.
  pool.Start(1);
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  std::mutex m;
  std::vector<int> order;
  std::set<std::string> names;
  auto record = [&](int w) {
    std::lock_guard<std::mutex> lock(m);
    order.push_back(w);
    names.insert(ThreadName());
  };
  std::atomic<int> ran{0};
  std::promise<void> busy;
  ASSERT_TRUE(pool.Post([held, &busy] {
    busy.set_value();
    held.wait();
  }));
  busy.get_future().wait();
  for (int w : {1, 5, 3, 5, 0}) ASSERT_TRUE(pool.Post([&, w] { record(w); ++ran; }, static_cast<size_t>(w)));
  release.set_value();
  while (ran.load() < 5) std::this_thread::yield();
  EXPECT_EQ(order, (std::vector<int>{5, 5, 3, 1, 0}));
  EXPECT_EQ(names, std::set<std::string>{TJobPool::kThreadName});

  // A batch holds the idle threads back until it ends, so its heaviest job goes first.
  order.clear();
  {
    TJobPool::TBatch batch;
    for (int w : {2, 7, 4}) ASSERT_TRUE(pool.Post([&, w] { record(w); ++ran; }, static_cast<size_t>(w)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_TRUE(order.empty()) << "nothing starts inside the batch";
  }
  while (ran.load() < 8) std::this_thread::yield();
  EXPECT_EQ(order, (std::vector<int>{7, 4, 2}));
}

TEST_F(JobPoolTest, AStoppedPoolDropsWhatItHadNotStarted) {
  TJobPool& pool = TJobPool::Get();
  pool.Start(1);
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  std::promise<void> started;
  std::atomic<int> after{0};
  ASSERT_TRUE(pool.Post([&] {
    started.set_value();
    held.wait();
  }));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(pool.Post([&] { ++after; }));
  started.get_future().wait();
  std::thread stopper([&] { pool.Stop(); });  // waits for the running job
  while (pool.Post([] {})) std::this_thread::yield();  // until the stop has begun
  release.set_value();
  stopper.join();
  EXPECT_EQ(after.load(), 0);
  EXPECT_FALSE(pool.Post([&] { ++after; }));
}

// The table's taker does a job itself when no thread has started it, waits when one
// has, and does one that threw again; either way the result is the same.
TEST_F(JobPoolTest, TheTakerGetsTheResultWhoeverDidTheWork) {
  struct Item {
    int in = 0;
    int out = 0;
    std::string by;
  };
  auto item = [](int k) {
    Item i;
    i.in = k;
    return i;
  };
  std::atomic<int> runs{0};
  engine::TJobTable<Item> table({
      [&](Item& i) {
        ++runs;
        i.by = ThreadName();
        if (i.in < 0 && i.by == TJobPool::kThreadName) throw std::runtime_error("only on the pool");
        i.out = i.in * 2;
      },
      [](Item& i) { i.out = 0; },
  });
  EXPECT_FALSE(table.Queue("a", item(1))) << "no pool";
  TJobPool::Get().Start();
  for (int k : {1, 2, -3}) ASSERT_TRUE(table.Queue(std::to_string(k), item(k)));
  EXPECT_FALSE(table.Queue("1", item(9))) << "one per key";
  table.Finish();
  Item got;
  ASSERT_TRUE(table.Take("1", got));
  EXPECT_EQ(got.out, 2);
  EXPECT_EQ(got.by, TJobPool::kThreadName);
  ASSERT_TRUE(table.Take("-3", got));
  EXPECT_EQ(got.out, -6) << "done again by the taker";
  EXPECT_NE(got.by, TJobPool::kThreadName);
  EXPECT_FALSE(table.Take("2", got, [](const Item& i) { return i.in == 7; })) << "not what is wanted";
  EXPECT_FALSE(table.Take("2", got)) << "dropped";
  EXPECT_EQ(table.Count(), 0u);

  TJobPool::Get().Stop();
  TJobPool::Get().Start(1);
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  std::promise<void> busy;
  ASSERT_TRUE(TJobPool::Get().Post([held, &busy] {
    busy.set_value();
    held.wait();
  }));
  busy.get_future().wait();
  ASSERT_TRUE(table.Queue("4", item(4)));
  ASSERT_TRUE(table.Take("4", got)) << "not started: the taker does it";
  EXPECT_EQ(got.out, 8);
  EXPECT_NE(got.by, TJobPool::kThreadName);
  release.set_value();
  TJobPool::Get().Stop();  // before what the jobs use goes
}

}  // namespace
