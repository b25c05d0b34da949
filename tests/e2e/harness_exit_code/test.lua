-- Waits frames, injects a close request (the content's quit script records it),
-- checks WaitUntil's answers and exits with a code of its own.
local t0 = WaitFrames(3)
assert(WaitUntil(function() return true end, 1) == true)
SendEvent(0, 0)
local seen = WaitUntil(function() return quit_requests == 1 end, 10)
assert(seen, "the close request did not run the quit script")
assert(WaitUntil(function() return false end, 5) == false)
print("harness ok")
TestExit(7)
