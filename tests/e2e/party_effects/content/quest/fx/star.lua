-- A green square where the effect window puts its effect.
Emitter{ burst = 1, count = 1, rate = 0, life = { 100000, 100000 }, speed = { 0, 0 },
         pixels = 10, color = { 0, 1, 0, 1 }, locus = dLocus }
