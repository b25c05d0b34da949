-- A window or file name with a zero byte in it names no window and no file:
-- the game never acts on the shorter name in front of the zero byte.
local D = RequireHelper("demo_play")
D.newPlayer()
WaitFrames(2)
assert(FindWindow("welcome").visible, "the welcome line shows")

local cut = "welcome\0zzz"
assert(SetWindowVisible(cut, false) == false, "a name with a zero byte was taken for another window")
WaitFrames(1)
assert(FindWindow("welcome").visible, "the welcome line was hidden through a longer name")
assert(SetWindowVisible("welcome", false) == true, "the whole name still finds its window")
WaitFrames(1)
assert(not FindWindow("welcome").visible, "the welcome line stays shown")

local files = {
  { "scripts/mainloop.lua", true },
  { "scripts/mainloop.lua\0zzz", false },
  { "::assets/scripts/mainloop.lua\0.png", false },
  { "user:prefsdb.dat\0x", false },
}
for _, f in ipairs(files) do
  local shown = f[1]:gsub("%z", "\\0")
  assert(FileExists(f[1]) == f[2], shown .. ": FileExists answered " .. tostring(FileExists(f[1])))
  if f[1]:find("%.lua") then
    local chunk, err = loadfile(f[1])
    assert((chunk ~= nil) == f[2], shown .. ": loadfile answered " .. tostring(chunk) .. " " .. tostring(err))
    if not f[2] then assert(not pcall(dofile, f[1]), shown .. ": dofile ran it") end
  end
end
-- A layout name with a zero byte opens nothing, and says so once.
local answer, opened
StartThread(function() answer, opened = DoModal("scripts/options.lua\0zzz") end)
WaitFrames(3)
assert(TopModalName() ~= "options", "the options opened through a longer name")
assert(answer == nil and opened == false, "DoModal answered " .. tostring(answer) .. ", " .. tostring(opened))
assert(#DialogLog() == 1, "reports: " .. #DialogLog())
print("names keep every byte ok")
TestExit(0)
