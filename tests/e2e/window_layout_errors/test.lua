-- Broken layouts: one report through the error dialog naming file and line; what
-- can be built still is, and the program goes on.

-- An unknown window type: the windows around it build.
StartThread(function() DoModal("layouts/broken.lua") end)
assert(TopModalName() == "broken", "the broken layout still opens")
assert(FindWindow("before") and FindWindow("after"), "the rest of the layout is built")
assert(FindWindow("typo") == nil, "nothing is built for the unknown type")
local log = DialogLog()
assert(#log == 1, "one report, got " .. #log)
assert(log[1].file == "scripts/error.lua" and log[1].title == "#Layout", "reported through the error dialog")
assert(log[1].body:find("layouts/broken.lua:3", 1, true) and log[1].body:find("Buton", 1, true), log[1].body)

-- The error dialog opens over the layout at the next update, and closes with its button.
WaitFrames(1)
assert(TopModalName() == "error", "error dialog on top: " .. TopModalName())
assert(FindWindow("errorbody").text:find("unknown window type 'Buton'", 1, true), FindWindow("errorbody").text)
local ok = FindWindow("errorok")
Click(ok.x + 10, ok.y + 10)
WaitFrames(1)
assert(TopModalName() == "broken", "after closing the dialog: " .. TopModalName())
assert(PopModal("broken"))

-- A runtime error after the description: the window described before it builds.
StartThread(function() DoModal("layouts/crash.lua") end)
assert(TopModalName() == "crash" and FindWindow("survivor"), "the described window is built")
log = DialogLog()
assert(#log == 2 and log[2].body:find("layouts/crash.lua:5:", 1, true), log[2] and log[2].body)
WaitFrames(1)
assert(TopModalName() == "error")

-- While the error dialog is open, a further error is logged, not stacked.
StartThread(function() error("second failure") end)
WaitFrames(2)
log = DialogLog()
assert(#log == 3 and log[3].body:find("second failure", 1, true), "the second report is logged")
assert(PopModal("error"))
assert(TopModalName() == "crash", "one error dialog only, now: " .. TopModalName())
print("layout errors ok")
TestExit(0)
