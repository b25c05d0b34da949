-- The high-score screen: the local list on the left (ten rows), the online
-- half on the right. THiscore fills the rows and texts; UpdateButtons shows
-- the buttons that fit its state (0 local list, 1 and 2 waiting for the
-- service, 4 an online list, 5 a failed request).
local small = { normal = "ui/button_small", rollover = "ui/button_small_rollover", pressed = "ui/button_small_pressed" }
local sounds = { rollover = "audio/sfx/button_rollover", clicked = "audio/sfx/button_click" }
local ink = { 0.3, 0.18, 0.05, 1 }
local rowFont = { "fonts/arial.mvec", 18, ink }
local buttonFont = { "fonts/arial.mvec", 16, { 1, 1, 1, 1 } }

local function show(name, on)
  ShowMenuWindow(name, on and true or false)
end

function UpdateButtons()
  local state = GetState()
  show("view", state == 0 or state == 5)
  show("viewlocal", state ~= 0)
  show("submit", state == 0 and EligibleScoreAvailable())
  show("categoryleft", state == 4)
  show("categoryright", state == 4)
end

local function Small(name, x, y, label, extra)
  local b = { name = name, x = x, y = y, w = 120, h = 44, label = label, font = buttonFont, images = small,
              sounds = sounds, mask = "ui/button_small_mask" }
  for k, v in pairs(extra or {}) do b[k] = v end
  return tZUButton(b)
end

local function Round(name, x, y, image)
  return tZUButton{ name = name, x = x, y = y, w = 48, h = 48, sounds = sounds, mask = "ui/round_mask",
                    images = { normal = image, rollover = image .. "_rollover", pressed = image .. "_pressed" } }
end

local function Label(name, x, y, w, h, label, visible)
  return Text{ name = name, x = x, y = y, w = w, h = h, label = label, font = rowFont, visible = visible }
end

-- Ten rows: rank "n", marker "p1_n", name "namen", score "scoren".
local left = { name = "leftpanel", x = 30, y = 90, w = 420, h = 420,
  Label("local", 10, 0, 400, 28, "hs_local", false),
  Label("global", 10, 0, 400, 28, "hs_global", false),
  Label("topplayers", 10, 0, 400, 28, "hs_topplayers", false),
}
for n = 1, 10 do
  local y = 34 + (n - 1) * 36
  left[#left + 1] = Text{ name = tostring(n), x = 0, y = y, w = 44, h = 32, label = "#", font = rowFont, align = 2 }
  left[#left + 1] = Image{ name = "p1_" .. n, x = 50, y = y, w = 28, h = 28, image = "ui/check_on", visible = false }
  left[#left + 1] = Text{ name = "name" .. n, x = 84, y = y, w = 220, h = 32, label = "#", font = rowFont }
  left[#left + 1] = Text{ name = "score" .. n, x = 310, y = y, w = 100, h = 32, label = "#", font = rowFont, align = 2 }
end

return zuModalWindow{ name = "hiscores", x = 0, y = 0, w = 800, h = 600,
  THiscore{ name = "hiscore", x = 0, y = 0, w = 800, h = 600,
    Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
    Text{ name = "title", x = 0, y = 14, w = 800, h = 40, label = "hs_title", align = 1,
          font = { "fonts/arial.mvec", 30, { 1, 0.93, 0.6, 1 }, outline_color = { 0.3, 0.15, 0.02, 1 }, outline_size = 2 } },
    Round("gamemodeleft", 200, 48, "ui/round_left"),
    Text{ name = "gamemode", x = 250, y = 56, w = 300, h = 32, label = "#", align = 1, font = rowFont },
    Round("gamemoderight", 552, 48, "ui/round_right"),
    Window(left),
    Window{ name = "rightpanel", x = 480, y = 90, w = 290, h = 420,
      Label("info", 0, 0, 290, 90, "hs_info"),
      Text{ name = "eligibleasterisk", x = 0, y = 100, w = 20, h = 28, label = "#*", font = rowFont, visible = false },
      Label("eligible", 22, 100, 268, 60, "hs_eligible", false),
      Small("submit", 85, 200, "hs_submit", { visible = false, command = function()
        local outcome = DoModal("scripts/submitscore.lua")
        if outcome == "qualified" or outcome == "success" then SubmissionDone(outcome == "qualified") end
      end }),
    },
    Window{ name = "rightpanelsmall", x = 480, y = 90, w = 290, h = 420, visible = false,
      Label("server", 0, 0, 290, 60, "hs_server", false),
      Text{ name = "error", x = 0, y = 0, w = 290, h = 120, label = "#", font = rowFont, visible = false },
      Round("categoryleft", 0, 0, "ui/round_left"),
      Text{ name = "category", x = 50, y = 8, w = 190, h = 32, label = "#", align = 1, font = rowFont, visible = false },
      Round("categoryright", 242, 0, "ui/round_right"),
      Label("congratulations", 0, 60, 290, 60, "hs_congratulations", false),
      Label("dnq", 0, 60, 290, 60, "hs_dnq", false),
      Label("yourrank", 0, 130, 290, 32, "#", false),
      Label("yourrankglobalinfo", 0, 130, 290, 60, "hs_yourrankglobalinfo", false),
      Small("scrollup", 20, 230, "hs_scrollup", { visible = false }),
      Small("scrolldown", 150, 230, "hs_scrolldown", { visible = false }),
    },
    Small("view", 565, 440, "hs_view"),
    Small("viewlocal", 565, 440, "hs_viewlocal", { visible = false }),
    Small("back", 340, 540, "hs_back", { close = true }),
  },
}
