// The chart's paint lock held for the length of a scope.
#include "chart/ChartPaintBatch.h"

#include "chart/VEX_didazi.h"

#include <exception>

TPaintBatch::TPaintBatch(TCustomDIdazi &chart, TEnd end)
    : chart_(chart), end_(end), wasLocked_(chart.paintLocked_),
      exceptionsBefore_(std::uncaught_exceptions())
{
    chart_.paintLocked_ = true;
}

TPaintBatch::~TPaintBatch() noexcept(false)
{
    // While an exception unwinds the batch, nothing is drawn: the changes may be half made.
    if (end_ == TEnd::Restore || wasLocked_ || std::uncaught_exceptions() > exceptionsBefore_) {
        chart_.paintLocked_ = wasLocked_;
        return;
    }
    // Whatever the batch did to the lock, it ends with one release that paints.
    chart_.paintLocked_ = true;
    chart_.SetPaintLocked(false);
}
