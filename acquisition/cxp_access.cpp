#include "acquisition/board_members.h"

void DeclareCXPAccess(BoardClass &) {}
