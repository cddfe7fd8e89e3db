#pragma once
// The sceneries behind the track; any other value shows none.
enum THEME_TYPE : int {
    THEME_RIO_DE_JANEIRO = 1,
    THEME_RIO_DE_JANEIRO_MORNING = 2,
    THEME_RIO_DE_JANEIRO_EVENING = 3,
    THEME_RIO_DE_JANEIRO_NIGHT = 4,
    THEME_NIGHT_MOUNTAINS = 5,
    THEME_EGYPT = 7,
    THEME_BONUS_LEVEL = 13,
};
