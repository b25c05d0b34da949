-- A form opened with DoModal from the main loop's thread: slider, text entry and
-- buttons take the pointer and keys; a button with close=true ends DoModal with its name.
assert(WaitUntil(function() return TopModalName() == "form" end, 20), "the form did not open")

local title = FindWindow("title")
-- The game registers its own "Text" (the outlined one) over the engine's.
assert(title and title.type == "OutlineText" and title.text == "Settings", "title text")
assert(title.x == 250 and title.y == 100 and title.w == 300 and title.h == 40, "title placed from the layout")

-- The slider follows a click along its track (thumb 16 wide: travel 284).
local s = FindWindow("volume")
assert(math.abs(s.value - 0.25) < 1e-6, "slider starts at its layout value")
Click(s.x + 8 + 213, s.y + 10)
s = FindWindow("volume")
assert(math.abs(s.value - 0.75) < 0.01, "slider value after a click: " .. s.value)

-- Typed text goes to the entry once it was clicked; length 8 stops the rest.
local e = FindWindow("player")
Click(e.x + 10, e.y + 10)
TypeText("Garvo12345")
assert(FindWindow("player").text == "Garvo123", "typed text: " .. FindWindow("player").text)
Key(8)
assert(FindWindow("player").text == "Garvo12", "after backspace: " .. FindWindow("player").text)

-- Hovering a button shows its rollover state; leaving it goes back to normal.
local ok = FindWindow("ok")
MouseMove(ok.x + 5, ok.y + 5)
WaitFrames(1)
assert(FindWindow("ok").state == 2, "rollover state")
MouseMove(10, 10)
WaitFrames(1)
assert(FindWindow("ok").state == 0, "normal state after leaving")

-- The drawn layout: the button's background and yellow title text.
WaitFrames(1)
local r, g, b = PixelAt(ok.x + 3, ok.y + 3)
assert(r == 51 and g == 76 and b == 204, ("button background %d %d %d"):format(r, g, b))
local yellow = 0
for y = title.y, title.y + title.h - 1, 2 do
  for x = title.x, title.x + title.w - 1, 2 do
    local pr, pg, pb = PixelAt(x, y)
    if pr > 200 and pg > 200 and pb < 80 then yellow = yellow + 1 end
  end
end
assert(yellow > 20, "title text drawn in yellow: " .. yellow)
-- Outline markup in a content string: red outline around white letters.
local note, red, white = FindWindow("note"), 0, 0
for y = note.y, note.y + note.h - 1 do
  for x = note.x, note.x + note.w - 1, 2 do
    local pr, pg, pb = PixelAt(x, y)
    if pr > 200 and pg < 60 and pb < 60 then red = red + 1 end
    if pr > 220 and pg > 220 and pb > 220 then white = white + 1 end
  end
end
assert(red > 40 and white > 40, ("outlined text: %d red, %d white"):format(red, white))
assert(Screenshot("user:form.png"), "no screenshot written")
assert((ReadFile("user:form.png") or ""):sub(1, 4) == "\137PNG", "the screenshot is a PNG")

-- "cancel" closes the form; the main loop opens it again; "ok" ends the loop.
local c = FindWindow("cancel")
Click(c.x + 60, c.y + 25)
assert(WaitUntil(function() return #results == 1 end, 10), "cancel did not close the form")
assert(results[1] == "cancel", "DoModal returned " .. tostring(results[1]))
assert(WaitUntil(function() return TopModalName() == "form" end, 10), "the form did not open again")
assert(okCommandRan == nil)
ok = FindWindow("ok")
Click(ok.x + 60, ok.y + 25)
assert(WaitUntil(function() return #results == 2 end, 10), "ok did not close the form")
assert(results[2] == "ok" and okCommandRan == true, "ok's command runs and DoModal returns its name")
assert(TopModalName() == "root")
print("window form ok")
TestExit(0)
