-- A real window under an X server (the SDL video driver, not the dummy one):
-- the layout draws, a screenshot is read back from the window's renderer, and
-- the pointer closes the panel.
assert(TestEnv("DISPLAY"), "no X display")
assert(WaitUntil(function() return TopModalName() == "panel" end, 60), "the panel did not open")
WaitFrames(2)
local r, g, b = PixelAt(20, 20)
assert(r < 10 and g > 120 and g < 135 and b < 10, ("background %d %d %d"):format(r, g, b))
local done = FindWindow("done")
r, g, b = PixelAt(done.x + 4, done.y + 4)
assert(r > 195 and g > 95 and g < 110 and b < 10, ("button %d %d %d"):format(r, g, b))
-- The outlined title: red outline pixels and white fill pixels in its box.
local hello, red, white = FindWindow("hello"), 0, 0
for y = hello.y, hello.y + hello.h - 1 do
  for x = hello.x, hello.x + hello.w - 1, 2 do
    local pr, pg, pb = PixelAt(x, y)
    if pr > 200 and pg < 60 and pb < 60 then red = red + 1 end
    if pr > 220 and pg > 220 and pb > 220 then white = white + 1 end
  end
end
assert(red > 50 and white > 50, ("outlined text: %d red, %d white"):format(red, white))
assert(Screenshot("user:window.png") ~= false, "screenshot")
assert((ReadFile("user:window.png") or ""):sub(1, 4) == "\137PNG")
Click(done.x + 50, done.y + 25)
assert(WaitUntil(function() return results[1] == "done" end, 20), "the click did not close the panel")
print("real window ok")
TestExit(0)
