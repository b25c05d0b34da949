-- Thirty lines of text in a window five lines high, with its own slider; the
-- first line red, the last blue, so a test can see which end is shown.
local lines = { "<font color='ff0000ff'>first line</font>" }
for i = 2, 29 do lines[#lines + 1] = "line " .. i end
lines[#lines + 1] = "<font color='0000ffff'>last line</font>"
return ModalWindow{ name = "pages", x = 0, y = 0, w = 800, h = 600,
  TScrolledWindow{ name = "sw", x = 100, y = 100, w = 320, h = 100, thumbsize = 20,
    Text{ name = "body", x = 0, y = 0, w = 300, h = 100, size = 16, color = "ffffffff",
          label = "#" .. table.concat(lines, "\n") },
  },
}
