"""Re-draws every picture source in assets/art/ from these scripts. Run it after changing
the kit, the hero or a script, then look at the result (contact_sheet.py) before committing
the SVG files."""

import draw_endings
import draw_gameover
import draw_heroes
import draw_logo_frames
import draw_thumbnails
import draw_title
import draw_ui

if __name__ == "__main__":
    import sys
    sys.dont_write_bytecode = True
    for module in (draw_heroes, draw_logo_frames, draw_ui, draw_title, draw_gameover,
                   draw_endings, draw_thumbnails):
        module.main()
