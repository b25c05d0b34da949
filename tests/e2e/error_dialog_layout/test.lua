-- The bundled error dialog shows the title and body it is given as literal
-- texts, and its OK button closes it.
local below = TopModalName()
StartThread(function()
  DisplayDialog{ "scripts/error.lua", title = "#Missing base object in Lua function call",
                 body = "#Called Function Poke\nFile quest/beach.lua\nLine 12" }
end)
assert(WaitUntil(function() return TopModalName() == "error" end, 20), "the error dialog did not open")
local t = FindWindow("errortitle")
assert(t and t.text == "Missing base object in Lua function call", "title: " .. tostring(t and t.text))
local b = FindWindow("errorbody")
assert(b and b.text == "Called Function Poke\nFile quest/beach.lua\nLine 12", "body: " .. tostring(b and b.text))
local log = DialogLog()
assert(#log == 1 and log[1].file == "scripts/error.lua", "one dialog logged")
local ok = FindWindow("errorok")
Click(ok.x + 10, ok.y + 10)
assert(WaitUntil(function() return TopModalName() == below end, 20), "OK did not close the dialog")
TestExit(0)
