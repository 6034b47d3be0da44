// Date/time ticks (LabelType ftDateTime). Calendar and clock ticks are not drawn yet: such a
// scale shows the numeric ticks of its serial values until they are.
#include "scale/VEX_Scale.h"

void TScale::DrawDateTimeTicks(TCanvas *&canvas, int axisPos)
{
    DrawNumericTicks(canvas, axisPos);
}
