-- Dialog functions as content calls them.
local function click(name)
  local w = assert(FindWindow(name), name)
  Click(w.x + 5, w.y + 5)
  WaitFrames(1)
end

-- DisplayDialog{ file, key = value } sets the values as globals and waits like DoModal.
local answer
StartThread(function() answer = DisplayDialog{ "layouts/ask.lua", question = "#Sure?" } end)
assert(TopModalName() == "ask" and FindWindow("question").text == "Sure?")
local log = DialogLog()
assert(#log == 1 and log[1].file == "layouts/ask.lua", "logged")
click("yes")
assert(answer == "yes", "DisplayDialog answered " .. tostring(answer))

-- StartClose() and PopModal() in a button's command close that button's modal.
for _, name in ipairs({ "later", "away" }) do
  answer = "unset"
  StartThread(function() answer = DisplayDialog{ "layouts/ask.lua", question = "#Again" } end)
  assert(TopModalName() == "ask")
  click(name)
  assert(TopModalName() == "root", name .. " left " .. TopModalName())
  assert(answer == nil, name .. ": no button name when no button closed it: " .. tostring(answer))
end

-- GetString: "#" texts are literal; a missing label says so.
assert(GetString("#plain text") == "plain text")
assert(GetString("nosuchlabel"):find("nosuchlabel", 1, true))

-- DoModal where it cannot wait is refused with an error, not a hang, and leaves no modal behind.
local ok, err = pcall(DoModal, "layouts/ask.lua")
assert(not ok and err:find("yield across", 1, true), tostring(err))
WaitFrames(1)
assert(TopModalName() == "root", "left open: " .. TopModalName())
_G.doModalError = nil
StartThread(function()
  local inner = coroutine.wrap(function() DoModal("layouts/ask.lua") end)
  local okInner, e = pcall(inner)
  doModalError = e
end)
assert(doModalError and doModalError:find("script thread", 1, true) and TopModalName() == "root", tostring(doModalError))
print("dialogs ok")
TestExit(0)
