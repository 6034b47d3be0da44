#pragma once
// Font names used by the windows' design-time settings ("MS Sans Serif", "Arial",
// "Courier New") resolve to installed fonts through Qt's font substitution.
void RegisterFontSubstitutes();
