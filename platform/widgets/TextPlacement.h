#pragma once

#include "platform/core/TRect.h"

/// Where a caption sits in its control: shared by the platform's labels and
/// the widget set. Plain enumerations and geometry, any thread.

/// Horizontal placement of a caption.
enum class TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };

/// Vertical placement of a label's text.
enum class TTextLayout : unsigned char { tlTop, tlCenter, tlBottom };

/// The rectangle to draw a text block of blockHeight in so that it sits at
/// the top, the middle or the bottom of box: box moved down by the room
/// left below the block, half of it when centred. A block taller than box
/// moves up by the excess (half of it), as one line does.
TRect PlaceByLayout(const TRect& box, int blockHeight, TTextLayout layout);
