// Level pictures of one flat colour each, so that any pixel of a face, a
// thumbnail or a slot tells which picture it came from.
#pragma once

#include "shell/game_state.h"

#include <allegro5/allegro.h>

// Far apart, so that no tint of one comes near another.
inline const int flatColours[pictureCount + 1][3] = {
    {0, 0, 0}, {220, 40, 40}, {40, 220, 40}, {40, 40, 220}, {220, 220, 40}, {220, 40, 220}, {40, 220, 220},
};

inline ALLEGRO_BITMAP* makeFlatPicture(int k)
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    ALLEGRO_BITMAP* picture = al_create_bitmap(600, 450);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(flatColours[k][0], flatColours[k][1], flatColours[k][2]));
    al_restore_state(&state);
    return picture;
}

// Puts flat pictures in place of the level's pictures.
inline void useFlatPictures()
{
    for (int k = 1; k <= pictureCount; ++k) {
        if (pictures[k])
            al_destroy_bitmap(pictures[k]);
        pictures[k] = makeFlatPicture(k);
    }
}
