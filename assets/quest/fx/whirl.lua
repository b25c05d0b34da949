-- The cove's whirlpool: foam circling on its rings. An effect container: it
-- emits where the game puts it (dLocus), the whirlpool's place.
Emitter{ image = "quest/fx/bubble", rate = 30, life = { 900, 1500 }, speed = { 20, 50 }, angle = { 150, 210 },
         area = { 120, 30 }, locus = dLocus, size = { 0.8, 0.3 }, color = { 1, 1, 1, 0.9 },
         color_end = { 0.8, 0.95, 1, 0 } }
