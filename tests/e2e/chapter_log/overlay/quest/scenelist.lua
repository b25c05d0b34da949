-- Ranks for the chapter-log test, over the bundled game.
scenelist = {}
ranklist = { { "e2e_rank_landlubber", 100 }, { "e2e_rank_second_mate", 300 }, { "e2e_rank_captain", 1000 } }
