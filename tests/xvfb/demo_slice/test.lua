-- The demo's first slice in a real window under an X server: the same clicks
-- as the headless run, from the beach into the tavern and back to the beach,
-- with a screenshot read back from the window's renderer in each scene.
-- GARVO_SHOTS=<prefix> keeps the screenshots as <prefix>_tavern.png and
-- <prefix>_beach.png.
assert(TestEnv("DISPLAY"), "no X display")
local keep = TestEnv("GARVO_SHOTS")
local function shoot(name)
  local path = "user:" .. name .. ".png"
  assert(Screenshot(path) ~= false, "screenshot " .. path)
  assert((ReadFile(path) or ""):sub(1, 4) == "\137PNG", path .. " is not a PNG")
  if keep then Screenshot(keep .. "_" .. name .. ".png") end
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
-- The slice and its helpers are files of the tests, not of the content.
DemoPlay = RequireHelper("e2e/demo_play")
RequireHelper("e2e/demo_beach_tavern/slice")
-- Back on the beach, in front of the tavern: sky above, sand below.
WaitFrames(2)
local r, g, b = PixelAt(400, 40)
assert(b > r and b > 120, ("sky %d %d %d"):format(r, g, b))
shoot("beach")
print("demo slice in a real window: beach -> tavern -> beach")
TestExit(0)
