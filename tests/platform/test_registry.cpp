#include "platform/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp_.isValid());
        file_ = temp_.filePath(QStringLiteral("registry.ini"));
        qputenv(TRegistry::FileVariable, QFile::encodeName(file_));
    }
    void TearDown() override { qunsetenv(TRegistry::FileVariable); }

    void WriteFile(const QByteArray &text)
    {
        QFile file(file_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir temp_;
    QString file_;
};

const char *const Key = "\\Software\\Verdane\\quorlin\\demon";

} // namespace

TEST_F(RegistryTest, FileComesFromEnvironment)
{
    EXPECT_EQ(TRegistry::FilePath(), file_);
}

TEST_F(RegistryTest, KeysAndNamesCompareWithoutCase)
{
    WriteFile("[\\Software\\Other]\nViewerHandle=wrong\n"
              "[\\SOFTWARE\\Verdane\\Quorlin\\Demon]\nviewerhandle = 00a1 \nEmpty=\n");
    const struct
    {
        const char *Key;
        bool Opens;
    } keys[] = {{Key, true},
                {"Software\\Verdane\\quorlin\\demon", true},
                {"\\Software\\Verdane\\quorlin", false},
                {"\\Software\\Missing", false}};
    for (const auto &key : keys) {
        SCOPED_TRACE(key.Key);
        TRegistry registry;
        EXPECT_EQ(registry.OpenKeyReadOnly(QLatin1String(key.Key)), key.Opens);
        EXPECT_EQ(registry.ReadString(QStringLiteral("ViewerHandle")),
                  key.Opens ? QStringLiteral("00a1") : QString());
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(QLatin1String(Key)));
    EXPECT_TRUE(registry.ValueExists(QStringLiteral("EMPTY")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Empty")), QString());
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Missing")));
}

TEST_F(RegistryTest, MissingFileOpensNoKey)
{
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKeyReadOnly(QLatin1String(Key)));
    EXPECT_FALSE(registry.IsOpen());
}

TEST_F(RegistryTest, WriteCreatesReplacesAndKeepsOtherValues)
{
    ASSERT_TRUE(TRegistry::WriteString(file_, QStringLiteral("\\Software\\Other"),
                                       QStringLiteral("Kept"), QStringLiteral("1")));
    ASSERT_TRUE(TRegistry::WriteString(file_, QLatin1String(Key), QStringLiteral("ViewerHandle"),
                                       QStringLiteral("first")));
    ASSERT_TRUE(TRegistry::WriteString(file_, QLatin1String(Key), QStringLiteral("Other"),
                                       QStringLiteral("2")));
    ASSERT_TRUE(TRegistry::WriteString(file_, QLatin1String(Key), QStringLiteral("VIEWERHANDLE"),
                                       QStringLiteral("second")));

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(QLatin1String(Key)));
    EXPECT_EQ(registry.ReadString(QStringLiteral("ViewerHandle")), QStringLiteral("second"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Other")), QStringLiteral("2"));
    TRegistry other;
    ASSERT_TRUE(other.OpenKeyReadOnly(QStringLiteral("\\Software\\Other")));
    EXPECT_EQ(other.ReadString(QStringLiteral("Kept")), QStringLiteral("1"));
    EXPECT_FALSE(other.ValueExists(QStringLiteral("ViewerHandle")));
}
