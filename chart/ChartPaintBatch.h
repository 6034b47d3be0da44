#pragma once
// A batch of chart changes under the chart's paint lock. The lock is taken when the batch begins
// and given back when it ends, however it ends: a batch left through an exception restores the
// lock as it found it without painting, so no error can leave the chart locked for good.
//
//     {
//         TPaintBatch batch(chart);          // locked from here
//         ... several range or look changes ...
//     }                                      // released: one paint if it was unlocked before
class TCustomDIdazi;

class TPaintBatch
{
public:
    // What the end of the batch does when it finds the chart was unlocked before.
    enum class TEnd {
        // Releases the lock through SetPaintLocked, which paints once.
        Paint,
        // Puts the lock back as it was and leaves painting to the caller.
        Restore
    };

    explicit TPaintBatch(TCustomDIdazi &chart, TEnd end = TEnd::Paint);
    // May pass on an exception of the paint it ends with (a handler's), as a release would.
    ~TPaintBatch() noexcept(false);

    TPaintBatch(const TPaintBatch &) = delete;
    TPaintBatch &operator=(const TPaintBatch &) = delete;

    // Whether the chart was locked when the batch began.
    bool WasLocked() const { return wasLocked_; }

private:
    TCustomDIdazi &chart_;
    TEnd end_;
    bool wasLocked_;
    int exceptionsBefore_;
};
