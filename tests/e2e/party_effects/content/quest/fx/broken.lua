-- Does not compile: the effect never loads.
Emitter{ rate = 10,
