#pragma once

namespace tvplatform {
class Bitmap;
}

// The 16 × 16 icons that chart boxes show above their top edge for a task's indicators: 403
// completed, 404 hyperlink, 405 a must-start or must-finish constraint, 406 another
// constraint, 407 notes. Drawn for the program once, on first use, on a transparent ground.
// Null for any other number.
const tvplatform::Bitmap* IndicatorIcon(int number);
