-- The awards: one award a page on the parchment (its title, and its text when
-- earned or a hint when not), turned with the arrows or the up and down keys,
-- and a row of medals below, gold for the earned ones. The awards window
-- (tAwardsWindow) turns only its first twelve pages, so every medal shows its
-- own award with SendAwardMessage(name): the last three are reached that way.
-- The parchment drops in from the top; sparks rise over it.
local ink = { 0.3, 0.18, 0.05, 1 }

local function Earned(name)
  for i = 0, NumEarnedMedals() - 1 do
    if GetMedalName(i) == name then return true end
  end
  return false
end

local function Round(name, x, y, base, command)
  return tZUButton{ name = name, x = x, y = y, w = 48, h = 48, cursor = "cursor_object", mask = "ui/round_mask",
                    images = { normal = base, rollover = base .. "_rollover", pressed = base .. "_pressed" },
                    sounds = MenuButtonSounds, command = command }
end

local medals = { name = "medals", x = 70, y = 476, w = 660, h = 40 }
local i = 0
while GetPFMedalName(i) ~= "" do
  local award = GetPFMedalName(i)
  local images = Earned(award) and { normal = "ui/medal", rollover = "ui/medal_rollover", pressed = "ui/medal" }
                 or { normal = "ui/medal_none", rollover = "ui/medal_none", pressed = "ui/medal_none" }
  medals[#medals + 1] = tZUButton{ name = "medal" .. (i + 1), x = i * 44, y = 0, w = 40, h = 40, images = images,
                                   cursor = "cursor_object", sounds = MenuButtonSounds,
                                   command = function() SendAwardMessage(award) end }
  i = i + 1
end

return ModalWindow{ name = "awards", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  Text{ name = "heading", x = 100, y = 16, w = 600, h = 50, label = "awards_heading", align = 1 + 4,
        font = MenuHeadingFont },
  -- Drops in from above the screen; a fanfare once it is down.
  tAnimatedWindow{ x = 140, y = -380, w = 520, h = 380, desired_x = 140, desired_y = 80, speed = 12, accel = 2,
                   sound = "audio/sfx/window_in", on_finish = "sfx:PlaySFX('audio/sfx/award')",
    Image{ name = "parchment", x = 0, y = 0, w = 520, h = 380, image = "ui/panel" },
    Text{ name = "item_title", x = 40, y = 50, w = 440, h = 44, label = "#", align = 1 + 4,
          font = { "fonts/arial.mvec", 28, { 0.45, 0.2, 0.02, 1 } } },
    Text{ name = "item_body", x = 50, y = 110, w = 420, h = 150, label = "#", align = 1,
          font = { "fonts/arial.mvec", 20, ink } },
    -- After the texts it fills: its first page is shown once its siblings exist.
    tAwardsWindow{ name = "awardpages", x = 0, y = 0, w = 520, h = 380 },
    Round("prevaward", 40, 300, "ui/round_left", function() SendAwardMessage("go_left") end),
    Round("nextaward", 432, 300, "ui/round_right", function() SendAwardMessage("go_right") end),
  },
  TFXWindow{ name = "awardsparks", x = 140, y = 40, w = 520, h = 140, fx = "scripts/fx/awards.lua",
             locx = 400, locy = 110 },
  Window(medals),
  MenuButton("back", 280, 530, "scenes_back", nil, { close = true }),
}
