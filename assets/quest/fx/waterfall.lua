-- The jungle's waterfall: streaks falling down the rock face, a splash where
-- they hit the pool and a slow mist over it. Drawn as the party of an actor
-- standing where the water meets the pool, so every locus is relative to it.
Emitter{ image = "quest/fx/droplet", rate = 45, life = { 1100, 1400 }, speed = { 230, 300 },
         angle = { 88, 92 }, gravity = { 0, 260 }, area = { 100, 0 }, locus = { 0, -400 },
         size = { 0.5, 0.7 }, color = { 0.85, 0.95, 1, 0.8 }, color_end = { 0.9, 1, 1, 0.2 } }

Emitter{ image = "quest/fx/droplet", rate = 70, life = { 400, 800 }, speed = { 50, 120 },
         angle = { -155, -25 }, gravity = { 0, 240 }, area = { 120, 6 }, locus = { 0, 0 },
         size = { 0.8, 0.3 }, color = { 1, 1, 1, 0.9 }, color_end = { 0.8, 0.95, 1, 0 } }

Emitter{ image = "quest/fx/droplet", rate = 10, life = { 1800, 2600 }, speed = { 6, 18 },
         angle = { -120, -60 }, area = { 170, 12 }, locus = { 0, -6 },
         size = { 1.6, 3.2 }, color = { 1, 1, 1, 0.22 }, color_end = { 1, 1, 1, 0 } }
