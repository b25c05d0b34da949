-- The demo's first slice, headless (slice.lua holds the play); test2.lua then
-- loads what the chains saved.
-- The slice and its helpers are files of the tests, not of the content: read them directly.
DemoPlay = assert(loadstring(assert(io.open("../demo_play.lua", "rb"), "the demo helpers are missing"):read("*a"),
                             "@demo_play.lua"))()
local f = assert(io.open("slice.lua", "rb"), "the slice script is missing")
local play = assert(loadstring(f:read("*a"), "@slice.lua"))
f:close()
play()
TestExit(0)
