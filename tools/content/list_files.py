#!/usr/bin/python3
"""Writes tools/content/FILES.md: every generated file under assets/ with its
size and what it is for. A file no pattern below explains is an error, so the
list never silently falls behind the generators."""
import fnmatch
import os
import subprocess
import sys

from PIL import Image

from gfx import ASSETS

HERE = os.path.dirname(os.path.abspath(__file__))

# The folders the generators own, and the file kinds they make there.
OWNED = ["audio", "cursor", "ui", "quest/shared", "quest/hud", "quest/items", "quest/fx", "quest/actors",
         "quest/beach", "quest/tavern", "quest/jungle", "quest/chest", "quest/deck", "quest/cove", "quest/pool",
         "movies"]
KINDS = (".png", ".jpg", ".ogg", ".spx", ".xml")
# Files in the owned folders that other issues add by hand (scripts, meshes, strings).
NOT_OURS = ("strings_", "scene.lua", ".dcombo", ".json", ".lua", "layout")

PURPOSE = [
    ("audio/music/mainmenumusic.ogg", "main menu music, loops (sox pluck melody and bass, 6/8)"),
    ("audio/music/mainmenumusic_intro.ogg", "short fanfare before the menu music"),
    ("audio/music/island.ogg", "calm in-game loop for the island scenes"),
    ("audio/sfx/button_rollover.ogg", "button rollover blip; the sound slider's release sound"),
    ("audio/sfx/button_rollover_music.ogg", "music slider's release sound (music group)"),
    ("audio/sfx/button_rollover_vox.ogg", "voice slider's release sound (voice group): \"Ahoy!\""),
    ("audio/sfx/button_click.ogg", "button press click"),
    ("audio/sfx/inv_rollover.ogg", "pointer enters an inventory icon"),
    ("audio/sfx/clicksound_ground_edge.ogg", "ground click (soft thud in sand)"),
    ("audio/sfx/dialog_slide.ogg", "a transition window starts sliding in"),
    ("audio/sfx/window_in.ogg", "a sliding window comes in"),
    ("audio/sfx/window_out.ogg", "a sliding window goes out"),
    ("audio/sfx/sfx_typing_0*.ogg", "one of four key clicks of a text entry"),
    ("audio/sfx/pickup.ogg", "an item goes into the bag"),
    ("audio/sfx/coin.ogg", "a piece of eight is found"),
    ("audio/sfx/chest_open.ogg", "the chest lid creaks open"),
    ("audio/sfx/door_knock.ogg", "two knocks on the tavern door"),
    ("audio/sfx/trampoline.ogg", "boing of the rope trampoline"),
    ("audio/sfx/award.ogg", "an award is earned"),
    ("audio/sfx/splash.ogg", "something falls into the water"),
    ("audio/sfx/waterfall_loop.ogg", "ambient loop by the waterfall"),
    ("audio/sfx/waves_loop.ogg", "ambient loop of the surf on the beach"),
    ("audio/vox/*.ogg", "voice line (espeak-ng), id = file name; see README"),
    ("audio/vox/*.spx", "voice line in Speex (espeak-ng, speexenc), id = file name; see README"),
    ("cursor/cursor.png", "the plain pointer (init's \"cursor/cursor\")"),
    ("cursor/cursor_inactive.png", "pointer while the scene takes no clicks"),
    ("cursor/cursor_object.png", "pointer over an actor without its own cursor"),
    ("cursor/*.png", "pointer while that inventory item is in use"),
    ("ui/button*_mask.png", "click mask of the button of the same size (red channel = solid)"),
    ("ui/button*_rollover.png", "button, pointer over it"),
    ("ui/button*_pressed.png", "button, pressed"),
    ("ui/button*.png", "button, normal"),
    ("ui/round_mask.png", "click mask of the round buttons"),
    ("ui/round_*.png", "round icon button (close, left, right) in its three states"),
    ("ui/panel.png", "parchment panel with a wooden frame for dialogs and options"),
    ("ui/slider_track.png", "slider track"),
    ("ui/slider_knob*.png", "slider knob (normal, rollover)"),
    ("ui/textedit.png", "text entry box"),
    ("ui/check_*.png", "toggle box, off and on"),
    ("ui/title.png", "the GARVO title for the main menu"),
    ("ui/medal_none.png", "an award's medal on the awards screen, not earned yet"),
    ("ui/medal*.png", "an award's medal on the awards screen, earned (normal, rollover)"),
    ("ui/menu_background.jpg", "main menu background (the beach, softened)"),
    ("quest/shared/bubble_a_small.png", "small speech bubble, default slot 0"),
    ("quest/shared/bubble_a.png", "large speech bubble, default slot 1"),
    ("quest/hud/pieces.xml", "HUD atlas, loaded first by every scene"),
    ("quest/hud/pieces.png", "sheet of the HUD atlas"),
    ("quest/hud/intercept_mask.png", "the HUD's click mask for the suggested HUD layout (red = HUD)"),
    ("quest/hud/invbar.png", "the bag's bar, also as a plain image"),
    ("quest/hud/invbar_mask.png", "the bar's click mask (600 x 84, red = the bar)"),
    ("quest/hud/*button*.png", "HUD button as a plain image (diary, menu), three states"),
    ("quest/hud/scroll*.png", "strip scroll arrows as plain images, three states"),
    ("quest/items/compass.png", "the compass, the magic bag's item, 28 x 28"),
    ("quest/items/*.png", "inventory icon, 64 x 64"),
    ("quest/fx/*.png", "particle image, 16 x 16"),
    ("quest/actors/*.xml", "actor animations (frames and named animations)"),
    ("quest/actors/*.png", "actor sprite sheet"),
    ("quest/cove/crab.xml", "the cove's crab: DoStand, DoWalk, DoTalk, DoStand_angry, DoTalk_angry (feet at the position)"),
    ("quest/cove/bat.xml", "the cove's bat: DoStandS hanging head down (feet at the position), DoStandN flying"),
    ("quest/cove/*_sheet.png", "sheet of a cove actor's animations"),
    ("quest/cove/bottle.png", "the bottle on the cove's sand (actor image, top left at its position)"),
    ("quest/pool/pieces.*", "the tide pool close-up: one 400 x 300 frame placed at (200, 100), where its window is"),
    ("quest/jungle/turtle.png", "the turtle swimming in the jungle's pool (actor image; stands at (55, 48))"),
    ("quest/*/background.jpg", "scene background"),
    ("quest/*/pieces.xml", "scene layer atlas: frames placed at their scene position"),
    ("quest/*/pieces.png", "sheet of the scene layer atlas"),
    ("movies/ending.xml", "the final movie: the ship sails into the sunset, then THE END"),
    ("movies/ending.ogg", "the final movie's sound (fanfare over the surf)"),
    ("movies/ending_*.jpg", "a frame of the final movie"),
    ("quest/jungle/lightmap.png", "jungle lightmap: actors are tinted by the pixel under their feet"),
]


def generated_files():
    out = []
    for top in OWNED:
        root = os.path.join(ASSETS, top)
        for dirpath, _, names in os.walk(root):
            for n in names:
                if not n.endswith(KINDS) or any(t in n for t in NOT_OURS):
                    continue
                p = os.path.join(dirpath, n)
                if n.endswith(".xml"):
                    with open(p, errors="replace") as f:
                        if "<animation" not in f.read(4096):
                            continue  # strings or layouts of a scene, not ours
                out.append(os.path.relpath(p, ASSETS))
    return sorted(out)


def describe(rel):
    p = os.path.join(ASSETS, rel)
    if rel.endswith((".png", ".jpg")):
        with Image.open(p) as im:
            return "%d x %d" % im.size
    if rel.endswith((".ogg", ".spx")):
        if rel.endswith(".spx"):
            return "speex"
        d = subprocess.run(["soxi", "-D", p], capture_output=True, text=True).stdout.strip()
        return "%.1f s" % float(d) if d else "?"
    return ""


def main():
    rows, missing = [], []
    for rel in generated_files():
        for pat, why in PURPOSE:
            if fnmatch.fnmatch(rel, pat):
                break
        else:
            missing.append(rel)
            continue
        rows.append("| `%s` | %s | %d | %s |" % (rel, describe(rel), os.path.getsize(os.path.join(ASSETS, rel)), why))
    if missing:
        print("list_files: no purpose for: " + ", ".join(missing), file=sys.stderr)
        return 1
    total = sum(os.path.getsize(os.path.join(ASSETS, r)) for r in generated_files())
    with open(os.path.join(HERE, "FILES.md"), "w") as f:
        f.write("# Generated files (written by list_files.py; do not edit)\n\n")
        f.write("%d files, %d bytes. Paths are relative to assets/.\n\n" % (len(rows), total))
        f.write("| file | size | bytes | purpose |\n|---|---|---|---|\n")
        f.write("\n".join(rows) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
