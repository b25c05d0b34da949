DefineStyle{ name = "base", size = 18, color = "ffffffff" }
DefineStyle{ name = "big", parent = "base", size = 30 }
local top = zuModalWindow{ name = "widgets", x = 0, y = 0, w = 800, h = 600, style = "base",
  Text{ name = "title", x = 10, y = 10, w = 300, h = 40, label = "title", style = "big" },
  Text{ name = "plain", x = 10, y = 60, w = 300, h = 40, label = "#<font color='ff0000ff'>red</font>" },
  Image{ name = "pic", x = 10, y = 110, image = "ui/button", alpha = 0.5 },
  TSlider{ name = "volume", x = 10, y = 160, w = 200, h = 20, value = 0.3 },
  TextEdit{ name = "player", x = 10, y = 200, w = 200, h = 30, length = 20, text = "Ada" },
  LayeredWindow{ name = "layers", x = 300, y = 100, w = 200, h = 200,
    Window{ name = "inner", x = 5, y = 5, w = 50, h = 50, visible = false },
    tZUButton{ name = "ok", x = 20, y = 100, w = 100, h = 40, label = "title", close = true,
      images = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" } },
  },
  Button{ name = "go", x = 10, y = 300, w = 120, h = 40, label = "title", command = "gReturnValue = 'go'" },
}
return top
