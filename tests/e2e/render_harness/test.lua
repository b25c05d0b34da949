-- The harness reads the last drawn frame: pixels and screenshots.
WaitFrames(2)
local r, g, b, a = PixelAt(400, 300)
assert(r == 0 and g == 0 and b == 0 and a == 255, "an empty frame is opaque black, got " ..
       tostring(r) .. "," .. tostring(g) .. "," .. tostring(b) .. "," .. tostring(a))
assert(PixelAt(800, 0) == nil, "outside the screen there is no pixel")
assert(PixelAt(-1, 10) == nil)

assert(Screenshot("user:shot.png") == true, "the screenshot was not written")
local png = assert(ReadFile("user:shot.png"), "the screenshot is not in the player folder")
assert(png:sub(1, 8) == "\137PNG\r\n\26\n", "the screenshot is not a PNG")
assert(#png > 100)
assert(Screenshot("/nonexistent-dir/shot.png") == false, "an unwritable path answers false")
-- Shared helpers come from the test's folder or the tests' folder, once per run.
local D = RequireHelper("demo_play")
assert(type(D.centre) == "function" and RequireHelper("demo_play") == D, "a helper is loaded once")
assert(RequireHelper("e2e/demo_play") ~= nil, "a helper by its folder above the test")
local ok, err = pcall(RequireHelper, "../render_harness/test")
assert(not ok and tostring(err):find("not a helper name", 1, true), "a path is not a helper name: " .. tostring(err))
ok, err = pcall(RequireHelper, "no_such_helper")
assert(not ok and tostring(err):find("no helper file 'no_such_helper.lua'", 1, true), tostring(err))
print("render harness ok")
TestExit(0)
