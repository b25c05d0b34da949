ModalWindow{ name = "crash",
  Text{ name = "survivor", x = 10, y = 10, w = 100, h = 20, label = "#still here" },
}
local settings = nil
settings.volume = 1
