-- The first screen: the beach behind, the title dropping in from the top, and a
-- parchment panel that slides down with the menu's buttons. "Set sail" slides
-- the panel away and brings it back; "Quit" asks whether to leave.
local buttonImages = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" }
local buttonSounds = { rollover = "audio/sfx/button_rollover", clicked = "audio/sfx/button_click" }
local buttonFont = { "fonts/arial.mvec", 24, { 1, 1, 1, 1 }, outline_color = { 0.25, 0.12, 0.02, 1 }, outline_size = 2 }

local function MenuButton(name, y, label, command)
  return tZUButton{ name = name, x = 140, y = y, w = 240, h = 56, label = label, font = buttonFont,
                    images = buttonImages, sounds = buttonSounds, mask = "ui/button_mask",
                    cursor = "cursor_object", command = command }
end

return zuModalWindow{ name = "firstmenu", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  tAnimatedWindow{ name = "titlebox", x = 100, y = -200, w = 600, h = 200, desired_x = 100, desired_y = 0,
                   speed = 6, accel = 1.5,
    Image{ name = "title", x = 0, y = 0, w = 600, h = 200, image = "ui/title" },
  },
  tTransitionWindow{ w = 520, h = 380, start = { 140, 600 }, target = { 140, 200 },
                     speed_in = 20, accel_in = 2, speed_out = 20, accel_out = 3,
    Image{ name = "parchment", x = 0, y = 0, w = 520, h = 380, image = "ui/panel" },
    Text{ name = "heading", x = 20, y = 34, w = 480, h = 44, label = "#Ahoy, would-be pirate!", align = 1 + 4,
          font = { "fonts/arial.mvec", 28, { 1, 0.93, 0.6, 1 }, outline_color = { 0.3, 0.15, 0.02, 1 }, outline_size = 2 } },
    MenuButton("setsail", 110, "#Set sail", function() StartClose() end),
    MenuButton("quit", 190, "#Quit", function()
      if not gQuitAsked then
        gQuitAsked = true
        DisplayDialog{ "scripts/quitdialog.lua" }
      end
    end),
    zuText{ name = "hint", w = 480, h = 70, box_flags = 1 + 8, label = "#Click a button, or just look around.",
            font = { "fonts/arial.mvec", 16, { 0.3, 0.18, 0.05, 1 } }, align = 1 + 4 },
  },
}
