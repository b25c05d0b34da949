-- The bundled credits: still during the intro pause, then scrolling, the same
-- picture one period later (the loop has no jump), and the button leaves.
-- Frames are 100 ms here: the pause is 20 frames, the period 450.
local function sample()
  local s = {}
  for y = 40, 490, 5 do
    for x = 70, 730, 6 do
      local r, g, b = PixelAt(x, y)
      s[#s + 1] = r * 65536 + g * 256 + b
    end
  end
  return table.concat(s, ",")
end

StartThread(function() gCreditsAnswer = DoModal("scripts/credits.lua") end)
assert(TopModalName() == "credits", "on top: " .. TopModalName())
local scroll = assert(FindWindow("creditsscroll"), "no credits window")
assert(scroll.type == "TCredits", scroll.type)

WaitFrames(2)
local first = sample()
WaitFrames(10)
assert(sample() == first, "the text moved during the intro pause")
WaitFrames(30)
local moving = sample()
assert(moving ~= first, "the text does not scroll")
WaitFrames(5)
assert(sample() ~= moving, "the text stopped")
WaitFrames(445)
assert(sample() == moving, "one period later the picture differs: the loop jumps")

local back = assert(FindWindow("back"))
Click(back.x + math.floor(back.w / 2), back.y + math.floor(back.h / 2))
WaitFrames(3)
assert(TopModalName() ~= "credits", "still open")
assert(gCreditsAnswer == "back", tostring(gCreditsAnswer))
print("credits ok")
TestExit(0)
