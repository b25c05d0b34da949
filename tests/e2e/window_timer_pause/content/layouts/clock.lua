-- Windows whose timers count every 100 ms of their layer's clock: one in mode 1
-- (no catch-up), one in mode 3 (fixed rate, catches up).
ModalWindow{ name = "clock",
  Window{ name = "ticker", x = 0, y = 0, w = 10, h = 10, timer = 100,
          ontimer = function() ticks = ticks + 1 end },
  Window{ name = "fixed", x = 10, y = 0, w = 10, h = 10, timer = 100, timermode = 3,
          ontimer = function() fixed = fixed + 1 end },
}
