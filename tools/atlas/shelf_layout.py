"""Shelf packing: frames go left to right in order onto shelves as tall as their tallest
frame; a frame that would pass max_width starts a new shelf. Order is kept so that a
walk cycle reads frame by frame in the texture, which makes a wrong frame easy to spot."""


def shelf_pack(sizes, padding, max_width):
    """sizes: [(w, h)] in pixels. Returns ([(x, y)], atlas_width, atlas_height) with y down.

    Every frame keeps `padding` empty pixels to its right and below, so linear filtering
    at a frame's edge never samples its neighbour."""
    positions = []
    x = y = shelf_height = 0
    width = 0
    for w, h in sizes:
        if w + padding > max_width:
            raise ValueError("a %d-pixel frame is wider than the atlas limit" % w)
        if x > 0 and x + w + padding > max_width:
            y += shelf_height
            x = shelf_height = 0
        positions.append((x, y))
        x += w + padding
        width = max(width, x)
        shelf_height = max(shelf_height, h + padding)
    return positions, width, y + shelf_height
