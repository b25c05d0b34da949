-- The diary page: what GARVO has been through, in the order it happened. The
-- scenes keep the entries' keys in the game state ("diary_keys"); each key's
-- text is the label "diary_<key>". Five entries a page; the arrows turn the
-- pages. Opening it stops the diary button's pulse.
local keys = {}
for key in (game and game:GetString("diary_keys") or ""):gmatch("[^,]+") do keys[#keys + 1] = key end
if game then game:Set("flash_diary", 0) end

local PER_PAGE = 5
local pages = math.max(1, math.ceil(#keys / PER_PAGE))
local page = 1
local font = { "fonts/arial.mvec", 18, { 0.3, 0.18, 0.05, 1 } }

local function turn(by)
  local p = math.min(pages, math.max(1, page + by))
  SetWindowVisible("diary_page" .. page, false)
  SetWindowVisible("diary_page" .. p, true)
  page = p
end

local function round(name, image, x, command)
  return Button{ name = name, x = x, y = 318, w = 48, h = 48, command = command,
                 images = { normal = image, rollover = image .. "_rollover", pressed = image .. "_pressed" } }
end

local layout = { name = "diary", x = 140, y = 110, w = 520, h = 380,
  Image{ name = "parchment", x = 0, y = 0, w = 520, h = 380, image = "ui/panel" },
  Text{ name = "title", x = 20, y = 20, w = 480, h = 40, label = "diary_title", align = 1,
        font = { "fonts/arial.mvec", 28, { 0.3, 0.15, 0.02, 1 } } },
  Button{ name = "close", x = 460, y = 14, w = 44, h = 44, close = true,
          images = { normal = "ui/round_close", rollover = "ui/round_close_rollover", pressed = "ui/round_close_pressed" } },
  round("prev", "ui/round_left", 30, function() turn(-1) end),
  round("next", "ui/round_right", 442, function() turn(1) end),
}
for p = 1, pages do
  local win = { name = "diary_page" .. p, x = 0, y = 0, w = 520, h = 380, visible = p == 1,
    Text{ name = "pagenumber" .. p, x = 200, y = 326, w = 120, h = 30, label = ("#%d / %d"):format(p, pages),
          align = 1, font = font },
  }
  if #keys == 0 then
    win[#win + 1] = Text{ name = "entry1", x = 40, y = 80, w = 440, h = 44, label = "diary_empty", font = font }
  end
  for i = 1, PER_PAGE do
    local key = keys[(p - 1) * PER_PAGE + i]
    if not key then break end
    win[#win + 1] = Text{ name = "entry" .. ((p - 1) * PER_PAGE + i), x = 40, y = 80 + (i - 1) * 46, w = 440, h = 44,
                          label = "diary_" .. key, font = font }
  end
  layout[#layout + 1] = Window(win)
end
return zuModalWindow(layout)
