// Engines that collect missing keys write their language file into the current directory when
// they are destroyed; the whole test run works in a scratch directory so none lands elsewhere.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ScratchDirectory : public ::testing::Environment
{
public:
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_TRUE(QDir::setCurrent(scratch_.path()));
    }
    void TearDown() override { QDir::setCurrent(saved_); }

private:
    QString saved_;
    QTemporaryDir scratch_;
};

const auto *const scratchDirectory = ::testing::AddGlobalTestEnvironment(new ScratchDirectory);

} // namespace
