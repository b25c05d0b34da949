-- The jungle's waterfall: streaks falling down the rock face, a splash where
-- they hit the pool and a slow mist over it. Drawn as the party of an actor
-- standing where the water meets the pool, so every locus is relative to it.
Emitter{ image = "quest/fx/droplet", rate = 70, life = { 1100, 1400 }, speed = { 230, 300 },
         angle = { 89, 91 }, gravity = { 0, 260 }, area = { 96, 0 }, locus = { 0, -400 },
         size = { 0.6, 0.9 }, color = { 1, 1, 1, 0.9 }, color_end = { 0.9, 1, 1, 0.4 } }

Emitter{ image = "quest/fx/droplet", rate = 140, life = { 450, 900 }, speed = { 60, 150 },
         angle = { -160, -20 }, gravity = { 0, 280 }, area = { 130, 6 }, locus = { 0, 0 },
         size = { 1.2, 0.5 }, color = { 1, 1, 1, 1 }, color_end = { 0.85, 0.95, 1, 0 } }

Emitter{ image = "quest/fx/droplet", rate = 24, life = { 1800, 2600 }, speed = { 8, 22 },
         angle = { -120, -60 }, area = { 180, 12 }, locus = { 0, -8 },
         size = { 2.5, 4.5 }, color = { 1, 1, 1, 0.35 }, color_end = { 1, 1, 1, 0 } }
