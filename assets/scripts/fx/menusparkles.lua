-- Sparks drifting up from under the title of the main menu.
Emitter{ image = "quest/fx/spark", rate = 14, life = { 1400, 2400 }, speed = { 12, 40 }, angle = { -115, -65 },
         gravity = { 0, -6 }, size = { 1.0, 0.3 }, color = { 1, 0.9, 0.5, 1 }, color_end = { 1, 0.55, 0.15, 0 },
         area = { 520, 30 }, locus = { 0, 0 }, blend = "add" }
