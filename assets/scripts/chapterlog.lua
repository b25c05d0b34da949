-- The chapter log: progress, points, rank and the two collections. The texts
-- come from the strings named like the windows; tLogWindow fills them.

-- The demo's scenes record how far the player got in the game-state number
-- "progress" (percent); content with its own measure defines get_progress first.
if get_progress == nil then
  function get_progress()
    return game and game:Get("progress") or 0
  end
end

local font = { "fonts/arial.mvec", 20, { 0.3, 0.18, 0.05, 1 } }
local function Line(name, y)
  return Text{ name = name, x = 40, y = y, w = 440, h = 30, label = "#", font = font }
end

return zuModalWindow{ name = "chapterlog", x = 140, y = 110, w = 520, h = 380,
  tLogWindow{ name = "log", x = 0, y = 0, w = 520, h = 380,
    Image{ name = "parchment", x = 0, y = 0, w = 520, h = 380, image = "ui/panel" },
    Text{ name = "title", x = 20, y = 20, w = 480, h = 40, label = "log_title", align = 1,
          font = { "fonts/arial.mvec", 28, { 0.3, 0.15, 0.02, 1 } } },
    Line("progress", 75),
    Line("points", 105),
    Line("rank", 135),
    Line("crackers_found", 175),
    Line("crackers_used", 205),
    Line("pieces_o_eight_found", 245),
    Line("pieces_o_eight_used", 275),
    Button{ name = "close", x = 460, y = 14, w = 44, h = 44, close = true,
            images = { normal = "ui/round_close", rollover = "ui/round_close_rollover", pressed = "ui/round_close_pressed" } },
  },
}
