-- The demo's first slice, headless (slice.lua holds the play); test2.lua then
-- loads what the chains saved.
-- The slice is a file of the tests, not of the content: read it directly.
local f = assert(io.open("slice.lua", "rb"), "the slice script is missing")
local play = assert(loadstring(f:read("*a"), "@slice.lua"))
f:close()
play()
TestExit(0)
