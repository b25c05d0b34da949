-- The demo's first screen: the title drops in, the panel slides up from below
-- with its sounds, the buttons light up and play their sounds, a press on the
-- mask's dark corner does nothing, and "Set sail" slides the panel away, which
-- closes the screen until it is opened again.
local function sounds(part)
  local n = 0
  for _, s in ipairs(SoundLog()) do
    if s.name:find(part, 1, true) then n = n + 1 end
  end
  return n
end

-- The main loop opens the menus; the first screen is opened here, and again each time it closes.
StartThread(function()
  while true do
    DoModal("scripts/firstmenu.lua")
    WaitFrames(1)
  end
end)
assert(WaitUntil(function() return TopModalName() == "firstmenu" end, 50), "the first screen did not open")
assert(sounds("audio/sfx/dialog_slide") == 1 and sounds("audio/sfx/window_in") == 1, "the slide-in sounds")

-- The panel rises from y 600 to 200 with steps that grow, and stops exactly there.
local ys, last = {}, nil
assert(WaitUntil(function()
  local y = FindWindow("transition").y
  if y ~= last then ys[#ys + 1] = y; last = y end
  return y == 200
end, 200), "the panel did not arrive")
for i = 3, #ys do
  assert(ys[i] < ys[i - 1], "the panel moves up")
end
assert(ys[1] - ys[2] < ys[#ys - 2] - ys[#ys - 1] + 40, "its steps grow")
assert(FindWindow("transition").x == 140)
assert(WaitUntil(function() return FindWindow("titlebox").y == 0 end, 200), "the title did not drop in")

-- The game's windows and their placement.
local heading = FindWindow("heading")
assert(heading.type == "OutlineText" and heading.text:find("<outline", 1, true) and heading.text:find("Ahoy", 1, true),
       "outlined heading: " .. tostring(heading.text))
local hint = FindWindow("hint")
assert(hint.type == "zuText" and hint.x == 160 and hint.y == 510, ("hint centred at the bottom: %d,%d"):format(hint.x, hint.y))

-- Rollover: the state and its sound.
local sail = FindWindow("setsail")
assert(sail.type == "tZUButton")
MouseMove(sail.x + 120, sail.y + 28)
WaitFrames(1)
assert(FindWindow("setsail").state == 2, "rollover state")
assert(sounds("audio/sfx/button_rollover") == 1, "rollover sound")

-- The mask's top-left corner is dark (red 0, though opaque): a press there does nothing.
MouseMove(sail.x + 1, sail.y + 1)
MouseDown(sail.x + 1, sail.y + 1)
WaitFrames(1)
assert(FindWindow("setsail").state ~= 1, "a press outside the mask")
MouseUp(sail.x + 1, sail.y + 1)
WaitFrames(1)

-- "Set sail": the panel slides back down and the screen closes, then opens again.
Click(sail.x + 120, sail.y + 28)
assert(sounds("audio/sfx/button_click") == 1, "click sound")
assert(WaitUntil(function() return sounds("audio/sfx/window_out") == 1 end, 5), "the slide-out sound")
local closedAt
assert(WaitUntil(function()
  local t = FindWindow("transition")
  if t and t.y > 200 and t.y < 600 then closedAt = t.y end
  return TopModalName() ~= "firstmenu"
end, 200), "the screen did not close")
assert(closedAt, "the panel slid on its way out")
assert(WaitUntil(function() return TopModalName() == "firstmenu" end, 50), "it opens again")
TestExit(0)
