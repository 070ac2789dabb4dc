#include "acquisition/board_members.h"

void DeclareRegisters(BoardClass &) {}
