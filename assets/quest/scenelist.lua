-- The demo's scenes as the scene chooser offers them ({label, folder, name}),
-- and the cursors ({name, image, hotspot x, hotspot y}).
scenelist = {
  { "scene_beach", "quest/beach/", "beach" },
  { "scene_tavern", "quest/tavern/", "tavern" },
  { "scene_jungle", "quest/jungle/", "jungle" },
  { "scene_deck", "quest/deck/", "deck" },
  -- The jungle opens the chest as a close-up; chosen here it is a scene of its own.
  { "scene_chest", "quest/chest/", "chest" },
  { "scene_cove", "quest/cove/", "cove" },
  -- The cove opens the tide pool as a close-up; chosen here it is a scene of its own.
  { "scene_pool", "quest/pool/", "pool" },
  -- The trampoline practice, an activity of the main menu's "Activities".
  { "scene_bounce", "quest/bounce/", "bounce" },
}

cursorlist = {
  { "cursor", "cursor/cursor", 1, 1 },
  { "cursor_inactive", "cursor/cursor_inactive", 1, 1 },
  { "cursor_object", "cursor/cursor_object", 12, 12 },
  { "crackers", "cursor/crackers", 15, 15 },
  { "pieces_o_eight", "cursor/pieces_o_eight", 15, 15 },
  { "rope", "cursor/rope", 15, 15 },
  { "key", "cursor/key", 15, 15 },
  { "flag", "cursor/flag", 15, 15 },
  { "hat", "cursor/hat", 15, 15 },
  { "compass", "cursor/compass", 15, 15 },
}

-- Awards and their points ({name, points}), in the order the awards window
-- pages through them.
awardlist = {
  { "garvo_coincollector", 10 },
  { "garvo_crackerpacker", 10 },
  { "garvo_flagwaver", 30 },
  { "garvo_maximumscore", 50 },
  { "garvo_dashingescape", 20 },
  { "garvo_yohoho", 10 },
  { "garvo_masquerade", 20 },
  { "garvo_captaingarvo", 50 },
  { "garvo_treasure", 30 },
  { "garvo_turtlesteed", 20 },
  { "garvo_inventtrampoline", 30 },
  { "garvo_clownpirate", 10 },
  { "garvo_skullcracker", 20 },
  { "garvo_ballooning", 20 },
  { "garvo_adventuregamer", 50 },
}

-- Ranks by score ({label, highest score}): a score has the first rank whose
-- bound it does not pass. The whole voyage scores 170.
ranklist = {
  { "rank_castaway", 40 },
  { "rank_deckhand", 100 },
  { "rank_pirate", 160 },
  { "rank_captain", 100000 },
}
