ModalWindow{ name = "broken",
  Text{ name = "before", x = 10, y = 10, w = 100, h = 20, label = "#before" },
  Buton{ name = "typo", x = 10, y = 40, w = 100, h = 20 },
  Button{ name = "after", x = 10, y = 70, w = 100, h = 20, label = "#after" },
}
