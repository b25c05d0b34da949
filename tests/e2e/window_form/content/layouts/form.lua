DefineStyle{ name = "default", font = { "fonts/arial.mvec", 18, { 1, 1, 1, 1 } } }
DefineStyle{ name = "bigbutton", background = { 0.2, 0.3, 0.8, 1 } }

ModalWindow{ name = "form", background = { 0.1, 0.1, 0.1, 1 },
  Text{ name = "title", x = 250, y = 100, w = 300, h = 40, label = "#Settings", align = 1,
        font = { "fonts/arial.mvec", 28, { 1, 1, 0, 1 } } },
  Text{ name = "note", x = 250, y = 170, w = 300, h = 40, align = 1,
        label = "#<outline color=\"ff0000\" size=2\\>Outlined", font = { "fonts/arial.mvec", 24, { 1, 1, 1, 1 } } },
  TSlider{ name = "volume", x = 250, y = 250, w = 300, h = 20, value = 0.25 },
  TextEdit{ name = "player", x = 250, y = 320, w = 300, h = 30, length = 8, background = { 0.3, 0.3, 0.3, 1 } },
  Button{ name = "ok", x = 250, y = 450, w = 120, h = 50, style = "bigbutton", label = "#OK", close = true,
          command = function() okCommandRan = true end },
  Button{ name = "cancel", x = 430, y = 450, w = 120, h = 50, style = "bigbutton", label = "#Cancel", close = true },
}
