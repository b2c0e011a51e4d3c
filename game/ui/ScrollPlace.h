// Where a vertical scroll view opens: the scroll that puts one of its content's items in the middle
// of the view, measured on the content as built (the ends of the content stay in reach).
#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// The vertical normalized position (1 top, 0 bottom) that centres `item`, a child of the view's
// content; `fallback` when the view has no content.
float ScrollCentring(const engine::ScrollRect& view, const engine::RectTransform& item, float fallback);
