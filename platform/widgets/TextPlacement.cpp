/*
 * Places a text block vertically inside a box by moving the box down by the height the block
 * leaves free.
 */
#include "platform/widgets/TextPlacement.h"

TRect PlaceByLayout(const TRect& box, int blockHeight, TTextLayout layout) {
  const int room = box.Height() - blockHeight;
  switch (layout) {
    case TTextLayout::tlTop:
      return box;
    case TTextLayout::tlCenter:
      // Box height 20 and block 13 give room 7, so the box moves down 3, since integer halving
      // drops the remainder.
      return OffsetRect(box, 0, room / 2);
    case TTextLayout::tlBottom:
      return OffsetRect(box, 0, room);
  }
  return box;
}
