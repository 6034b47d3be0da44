#include "platform/OwnFile.h"

#include "platform/SafeFile.h"

QString OwnFileTemporaryPrefix(const QString &fileName)
{
    return SafeFileTemporaryPrefix(fileName);
}

QString WriteOwnFile(const QString &path, const QByteArray &data)
{
    return WriteFileSafely(path, data, TWriteScope::OwnFolder);
}
