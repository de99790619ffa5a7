// The licence both programs name after their version, as GNU programs do.
#pragma once

#define PIXELWICK_LICENCE_LINES                                                               \
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n" \
    "This is free software: you are free to change and redistribute it.\n"                      \
    "There is NO WARRANTY, to the extent permitted by law.\n"
