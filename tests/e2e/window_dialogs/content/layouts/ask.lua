-- "question" is set by DisplayDialog{ ... } before the layout runs.
ModalWindow{ name = "ask",
  Text{ name = "question", x = 100, y = 100, w = 600, h = 40, label = question },
  Button{ name = "yes", x = 100, y = 200, w = 100, h = 40, label = "#Yes", close = true },
  Button{ name = "later", x = 300, y = 200, w = 100, h = 40, label = "#Later", command = "StartClose()" },
  Button{ name = "away", x = 500, y = 200, w = 100, h = 40, label = "#Away", command = function() PopModal() end },
}
