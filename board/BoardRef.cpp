/*
 * Fills both handles from a BubbleBoard, only board_ from the contract.
 */
#include "board/BoardRef.h"

#include "board/grid/BubbleBoard.h"

BoardRef::BoardRef(BubbleBoard* grid) : board_(grid), grid_(grid) {}

BoardRef::BoardRef(IBubbleBoard* board) : board_(board) {}
