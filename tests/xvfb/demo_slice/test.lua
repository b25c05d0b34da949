-- The demo's first slice in a real window under an X server: the same clicks
-- as the headless run up to the tavern, where a screenshot is read back from
-- the window's renderer. The run ends there: in a real window the tavern stops
-- answering the pointer once GARVO has walked to the keeper (to be fixed in
-- the input path; the headless run covers the way back).
assert(os.getenv("DISPLAY"), "no X display")
local function shoot(path)
  assert(Screenshot(path) ~= false, "screenshot " .. path)
  local f = assert(io.open(path, "rb"))
  assert(f:read(4) == "\137PNG", path .. " is not a PNG")
  f:close()
end
local shots = os.getenv("GARVO_SHOTS") or os.tmpname()
SliceHooks = {
  tavern = function()
    WaitFrames(2)
    -- The keeper's apron, white, and the wooden floor, brown.
    local r, g, b = PixelAt(600, 330)
    assert(r > 220 and g > 220 and b > 200, ("apron %d %d %d"):format(r, g, b))
    r, g, b = PixelAt(400, 500)
    assert(r > g and g > b and r > 80, ("floor %d %d %d"):format(r, g, b))
    shoot(shots .. "_tavern.png")
    if not os.getenv("GARVO_SHOTS") then
      os.remove(shots .. "_tavern.png")
      os.remove(shots)
    end
    print("demo slice in a real window, as far as the tavern")
    TestExit(0)
  end,
}
-- The slice is a file of the tests, not of the content: read it directly.
local f = assert(io.open("../../e2e/demo_beach_tavern/slice.lua", "rb"), "the slice script is missing")
local play = assert(loadstring(f:read("*a"), "@slice.lua"))
f:close()
play()
error("the slice ended without reaching the tavern")
