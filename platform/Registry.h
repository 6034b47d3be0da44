#pragma once
// Machine-wide string values, kept in an INI file whose sections are key paths such as
// "\Software\Maker\product" and whose lines are "Name=Value". Key paths compare without regard
// to case and to a leading backslash, value names without regard to case.
//
// The file is the one named by the environment variable below; without it, "registry.ini" in
// the per-user message directory, where the host and its clients of one user meet.
#include <QHash>
#include <QString>
#include <QStringList>

class TRegistry
{
public:
    static constexpr const char *FileVariable = "LUMERA_REGISTRY";

    // The registry file in use.
    static QString FilePath();

    // Opens a key for reading; false when the file or the key does not exist.
    bool OpenKeyReadOnly(const QString &key);
    // The same on the contents of a registry file in memory.
    bool OpenKeyFromBytes(const QByteArray &contents, const QString &key);
    bool IsOpen() const { return open_; }
    // A value of the open key; the empty string when it is missing.
    QString ReadString(const QString &name) const;
    bool ValueExists(const QString &name) const;

    // Sets a value in the file, creating the file and the key when needed. Only the host
    // stand-in writes; programs read.
    static bool WriteString(const QString &file, const QString &key, const QString &name,
                            const QString &value);

private:
    bool OpenKeyIn(const QStringList &lines, const QString &key);

    bool open_ = false;
    QHash<QString, QString> values_; // lower-cased name -> value
};
