-- The demo's first slice in a real window under an X server: the same clicks
-- as the headless run, from the beach into the tavern and back to the beach,
-- with a screenshot read back from the window's renderer in each scene.
-- GARVO_SHOTS=<prefix> keeps the screenshots as <prefix>_tavern.png and
-- <prefix>_beach.png.
assert(os.getenv("DISPLAY"), "no X display")
local keep = os.getenv("GARVO_SHOTS")
local shots = keep or os.tmpname()
local function shoot(name)
  local path = shots .. "_" .. name .. ".png"
  assert(Screenshot(path) ~= false, "screenshot " .. path)
  local f = assert(io.open(path, "rb"))
  assert(f:read(4) == "\137PNG", path .. " is not a PNG")
  f:close()
  if not keep then os.remove(path) end
end
SliceHooks = {
  tavern = function()
    WaitFrames(2)
    -- The keeper's apron, white, and the wooden floor, brown.
    local r, g, b = PixelAt(600, 298)
    assert(r > 220 and g > 220 and b > 200, ("apron %d %d %d"):format(r, g, b))
    r, g, b = PixelAt(400, 500)
    assert(r > g and g > b and r > 80, ("floor %d %d %d"):format(r, g, b))
    shoot("tavern")
  end,
}
-- The slice and its helpers are files of the tests, not of the content: read them directly.
DemoPlay = assert(loadstring(assert(io.open("../../e2e/demo_play.lua", "rb"), "the demo helpers are missing"):read("*a"),
                             "@demo_play.lua"))()
local f = assert(io.open("../../e2e/demo_beach_tavern/slice.lua", "rb"), "the slice script is missing")
local play = assert(loadstring(f:read("*a"), "@slice.lua"))
f:close()
play()
-- Back on the beach, in front of the tavern: sky above, sand below.
WaitFrames(2)
local r, g, b = PixelAt(400, 40)
assert(b > r and b > 120, ("sky %d %d %d"):format(r, g, b))
shoot("beach")
if not keep then os.remove(shots) end
print("demo slice in a real window: beach -> tavern -> beach")
TestExit(0)
