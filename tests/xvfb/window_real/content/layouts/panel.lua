ModalWindow{ name = "panel", background = { 0, 0.5, 0, 1 },
  Text{ name = "hello", x = 200, y = 100, w = 400, h = 60, label = "#<outline color=\"ff0000\" size=3\\>Hello window",
        align = 1, font = { "fonts/arial.mvec", 40, { 1, 1, 1, 1 } } },
  Button{ name = "done", x = 350, y = 400, w = 100, h = 50, label = "#Done", close = true,
          background = { 0.8, 0.4, 0, 1 } },
}
