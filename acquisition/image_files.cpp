#include "acquisition/board_members.h"

void DeclareImageFiles(BoardClass &) {}
