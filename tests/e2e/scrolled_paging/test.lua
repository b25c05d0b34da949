-- A scrolled text paged by the player: a click on the slider's track below the
-- thumb shows the next page, the wheel over the slider goes back up a page a
-- notch, and a long turn of the wheel stops at the last page.
assert(WaitUntil(function() return TopModalName() == "pages" end, 20), "the pages did not open")
local body = FindWindow("body")
local slider = FindWindow("slider")
assert(body and slider, "the text and the scrolled window's slider")
assert(slider.x == 400 and slider.y == 100 and slider.h == 100, ("slider at %d,%d %dx%d"):format(slider.x, slider.y, slider.w, slider.h))

-- Pixels of one colour inside the text window.
local function count(isIt)
  local n = 0
  for y = body.y, body.y + body.h - 1 do
    for x = body.x, body.x + body.w - 1, 2 do
      if isIt(PixelAt(x, y)) then n = n + 1 end
    end
  end
  return n
end
local function red(r, g, b) return r > 150 and g < 80 and b < 80 end
local function blue(r, g, b) return b > 150 and r < 80 and g < 80 end
local function value() return FindWindow("slider").value end

WaitFrames(2)
assert(count(red) > 20 and count(blue) == 0, "the first page shows the first line")

local x = slider.x + math.floor(slider.w / 2)
Click(x, slider.y + slider.h - 5)
WaitFrames(2)
local page = value()
assert(page > 0.1 and page < 0.3, "one page down: " .. page)
assert(count(red) == 0, "the first line has scrolled away")
Click(x, slider.y + slider.h - 5)
WaitFrames(2)
assert(math.abs(value() - 2 * page) < 1e-4, "two pages down: " .. value())

MouseMove(x, slider.y + 50)
SendEvent(6, 1, x, slider.y + 50)
WaitFrames(2)
assert(math.abs(value() - page) < 1e-4, "the wheel went up a page: " .. value())
SendEvent(6, 5, x, slider.y + 50)
WaitFrames(2)
assert(value() == 0 and count(red) > 20, "back at the top")
SendEvent(6, -100, x, slider.y + 50)
WaitFrames(2)
assert(value() == 1, "a long turn stops at the end: " .. value())
assert(count(blue) > 20 and count(red) == 0, "the last page shows the last line")
TestExit(0)
