-- The credits: the text of "scripts/credits.txt" scrolls up for ever; the
-- button below leaves.
local font = { "fonts/arial.mvec", 22, { 1, 1, 1, 1 }, outline_color = { 0.25, 0.12, 0.02, 1 }, outline_size = 2 }

return zuModalWindow{ name = "credits", x = 0, y = 0, w = 800, h = 600,
  Image{ name = "background", x = 0, y = 0, w = 800, h = 600, image = "ui/menu_background" },
  TCredits{ name = "creditsscroll", x = 60, y = 30, w = 680, h = 470, file = "scripts/credits.txt",
            time = 45000, intropause = 2000, columngap = 20, columnwidth = 310,
            font = "fonts/arial.mvec", fontsize = 20, fontcolor = { 1, 1, 1, 1 }, headercolor = { 1, 0.85, 0.3, 1 } },
  tZUButton{ name = "back", x = 280, y = 520, w = 240, h = 56, label = "credits_back", font = font,
             images = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" },
             sounds = { rollover = "audio/sfx/button_rollover", clicked = "audio/sfx/button_click" },
             mask = "ui/button_mask", close = true },
}
