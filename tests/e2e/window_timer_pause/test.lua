-- A modal pushed above pauses the animation timers of the layer below; popping
-- it resumes them where they were: even the catching-up timer makes up nothing
-- for the time under the modal. (20 ms frames.)
assert(WaitUntil(function() return TopModalName() == "clock" end, 20))
WaitFrames(50)  -- one second: about ten calls each
assert(ticks >= 9 and ticks <= 11, "mode 1 calls in one second: " .. ticks)
assert(fixed >= 9 and fixed <= 11, "mode 3 calls in one second: " .. fixed)

StartThread(function() DoModal("layouts/cover.lua") end)
assert(TopModalName() == "cover", "the cover is on top at once")
local t0, f0 = ticks, fixed
WaitFrames(100)
assert(ticks == t0 and fixed == f0, ("timers ran under a modal: %d -> %d, %d -> %d"):format(t0, ticks, f0, fixed))

assert(PopModal("cover"))
WaitFrames(1)
assert(fixed - f0 <= 1, "the fixed-rate timer caught up the paused time: " .. (fixed - f0))
WaitFrames(50)
assert(ticks - t0 >= 9 and ticks - t0 <= 11, "mode 1 calls after popping: " .. (ticks - t0))
assert(fixed - f0 >= 9 and fixed - f0 <= 11, "mode 3 calls after popping: " .. (fixed - f0))
print("timer pause ok")
TestExit(0)
