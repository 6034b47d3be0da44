#include "HostStandIn.h"

#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

QHash<QString, QString> ReadSettings(const QString &path)
{
    QHash<QString, QString> settings;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return settings;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !line.startsWith(QLatin1Char('#')))
            settings.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return settings;
}

QString Hex(quint32 handle)
{
    return QStringLiteral("%1").arg(handle, 8, 16, QLatin1Char('0'));
}

} // namespace

THostStandIn::THostStandIn(const THostOptions &options)
    : options_(options), settings_(ReadSettings(options.SettingsFile))
{
    for (const QString &entry : options.Entities) {
        const QStringList fields = entry.split(QLatin1Char(':'));
        if (fields.size() != 4)
            continue;
        TEntity entity;
        entity.WindowHandle = fields[0].toUInt(nullptr, 0);
        entity.LockHandle = fields[1].toUInt(nullptr, 0);
        entity.SetExeName(fields[2]);
        entity.SetTitle(fields[3]);
        programs_.push_back(entity);
        fixedHandles_.insert(entity.WindowHandle);
    }
}

THostStandIn::~THostStandIn()
{
    if (window_ != 0) {
        WindowMessages::DestroyMessageWindow(window_);
        WindowMessages::UnregisterWindowClass(className_);
    }
}

bool THostStandIn::Start(QString *error)
{
    className_ = QLatin1String(TkdbCustomDemon::ServerClassPrefix) + options_.Suffix;
    if (!WindowMessages::RegisterWindowClass(className_, error))
        return false;
    window_ = WindowMessages::CreateMessageWindow(
        className_, QLatin1String(TkdbCustomDemon::ServerWindowPrefix) + options_.Suffix,
        [this](const TWindowMessage &message) { return WindowProc(message); }, error);
    if (window_ == 0)
        return false;
    const QString registry =
        options_.RegistryFile.isEmpty() ? TRegistry::FilePath() : options_.RegistryFile;
    if (!TRegistry::WriteString(registry, QLatin1String(TkdbCustomDemon::RegistryKey),
                                QLatin1String(TkdbCustomDemon::RegistryValue), options_.Suffix)) {
        *error = QStringLiteral("cannot write the registry file %1").arg(registry);
        return false;
    }
    Report(QStringLiteral("ready %1").arg(Hex(window_)));
    return true;
}

void THostStandIn::Report(const QString &line) const
{
    if (options_.Quiet && !line.startsWith(QLatin1String("ready")))
        return;
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// --- receiving --------------------------------------------------------------------------------

qint32 THostStandIn::WindowProc(const TWindowMessage &message)
{
    if (message.Msg != WM_COPYDATA || message.Data.size() < 8)
        return 0;
    TDocentaMessageStream request;
    request.LoadFrom(message.Data);
    TTimeStamp stamp;
    stamp.Time = request.ReadInt32();
    stamp.Date = request.ReadInt32();
    request.LoadFrom(request.ReadRest());
    const qint32 msgId = static_cast<qint32>(message.DataId);
    Report(QStringLiteral("request %1 from %2").arg(msgId).arg(Hex(message.Sender)));

    if (options_.Silent) {
        // Never return: the sender must give up on its own.
        QEventLoop hold;
        hold.exec();
        return 0;
    }
    TDocentaMessageStream reply;
    bool replies = false;
    try {
        replies = Answer(msgId, message.Sender, request, reply);
    } catch (const EReadError &) {
        Report(QStringLiteral("malformed %1").arg(msgId));
        return 0;
    }
    if (!replies)
        return 1;
    const QByteArray payload = reply.Bytes();
    const quint32 sender = message.Sender;
    if (options_.LateReplyMs >= 0)
        QTimer::singleShot(options_.LateReplyMs, this,
                           [this, sender, stamp, payload] { SendReply(sender, stamp, payload); });
    else
        SendReply(sender, stamp, payload);
    return 1;
}

bool THostStandIn::Answer(qint32 msgId, quint32 sender, TDocentaMessageStream &request,
                          TDocentaMessageStream &reply)
{
    switch (msgId) {
    case msgRegister:
        Register(request);
        return false;
    case msgUnregister:
        Unregister(request);
        return false;
    case msgParams:
        ForwardParams(sender, request.Bytes());
        return false;
    case msgFindEntity: {
        ForgetDeadPrograms();
        const quint8 kind = request.ReadByte();
        const TEntity *found = nullptr;
        if (kind == fekByHandle)
            found = FindByHandle(static_cast<quint32>(request.ReadInt32()));
        else if (kind == fekByTitle)
            found = FindByTitle(request.ReadString(), sender);
        if (found)
            found->WriteTo(reply);
        return true;
    }
    case msgExecute: {
        const QString program = request.ReadString();
        const QString parameters = request.ReadString();
        request.ReadByte(); // the wait flag: the requester waits itself
        request.ReadInt32();
        reply.WriteInt32(Execute(program, parameters));
        return true;
    }
    case msgGetFile: {
        QByteArray contents;
        const bool found = ReadHostFile(request.ReadString(), &contents);
        reply.WriteByte(found ? 1 : 0);
        reply.Write(contents);
        return true;
    }
    case msgHostFileName:
        reply.WriteString(QFileInfo(request.ReadString()).fileName());
        return true;
    case msgStringRequest:
        reply.WriteString(request.ReadString());
        return true;
    case msgGetParameter:
        reply.WriteString(Parameter(request.ReadString()));
        return true;
    default:
        return false;
    }
}

// --- sending ----------------------------------------------------------------------------------

void THostStandIn::Send(quint32 target, qint32 msgId, const QByteArray &payload)
{
    TDocentaMessageStream frame;
    const TTimeStamp stamp = TTimeStamp::Now();
    frame.WriteInt32(stamp.Time);
    frame.WriteInt32(stamp.Date);
    frame.Write(payload);
    WindowMessages::SendCopyData(window_, target, quint32(msgId), frame.Bytes());
}

void THostStandIn::SendReply(quint32 target, const TTimeStamp &stamp, const QByteArray &payload)
{
    TDocentaMessageStream frame;
    frame.WriteInt32(stamp.Time);
    frame.WriteInt32(stamp.Date);
    frame.Write(payload);
    const auto result =
        WindowMessages::SendCopyData(window_, target, quint32(msgReply), frame.Bytes());
    Report(QStringLiteral("replied %1 %2")
               .arg(Hex(target))
               .arg(result == WindowMessages::TSendResult::Handled ? "handled" : "lost"));
}

// --- the table of programs --------------------------------------------------------------------

void THostStandIn::Register(TDocentaMessageStream &request)
{
    TEntity entity;
    entity.ReadFrom(request);
    std::erase_if(programs_,
                  [&](const TEntity &known) { return known.WindowHandle == entity.WindowHandle; });
    programs_.push_back(entity);
    Report(QStringLiteral("registered %1 %2").arg(Hex(entity.WindowHandle), entity.StoredTitle()));
}

void THostStandIn::Unregister(TDocentaMessageStream &request)
{
    TEntity entity;
    entity.ReadFrom(request);
    std::erase_if(programs_,
                  [&](const TEntity &known) { return known.WindowHandle == entity.WindowHandle; });
    Report(QStringLiteral("unregistered %1").arg(Hex(entity.WindowHandle)));
}

void THostStandIn::ForgetDeadPrograms()
{
    // Entities given on the command line have no window; keep them.
    std::erase_if(programs_, [&](const TEntity &known) {
        return !fixedHandles_.contains(known.WindowHandle) && !known.IsAlive();
    });
}

const TEntity *THostStandIn::FindByHandle(quint32 handle) const
{
    for (const TEntity &known : programs_)
        if (known.WindowHandle == handle)
            return &known;
    return nullptr;
}

// The asker itself is found only when no other program has the title: a second instance asks
// for the first one under their common title.
const TEntity *THostStandIn::FindByTitle(const QString &title, quint32 asker) const
{
    const TEntity *self = nullptr;
    for (const TEntity &known : programs_) {
        if (known.StoredTitle() != title)
            continue;
        if (known.WindowHandle != asker)
            return &known;
        self = &known;
    }
    return self;
}

void THostStandIn::ForwardParams(quint32 sender, const QByteArray &payload)
{
    if (payload.size() > TkdbCustomDemon::MaxParamsSize) {
        Report(QStringLiteral("params-refused %1").arg(payload.size()));
        return;
    }
    ForgetDeadPrograms();
    int forwarded = 0;
    const std::vector<TEntity> programs = programs_;
    for (const TEntity &known : programs)
        if (known.WindowHandle != sender) {
            Send(known.WindowHandle, msgParams, payload);
            ++forwarded;
        }
    Report(QStringLiteral("params-forwarded %1").arg(forwarded));
}

// --- files, parameters, programs --------------------------------------------------------------

// Only regular files inside the files directory are served: the name is resolved with every
// symbolic link followed, and what it comes to must still lie inside the directory.
bool THostStandIn::ReadHostFile(const QString &name, QByteArray *contents) const
{
    if (options_.FilesDirectory.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QString root = QFileInfo(options_.FilesDirectory).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo info(QDir(root).filePath(name));
    const QString path = info.canonicalFilePath();
    if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return false;
    const QFileInfo resolved(path);
    if (!resolved.isFile() || resolved.size() > WindowMessages::MaxBlockSize / 2)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *contents = file.read(WindowMessages::MaxBlockSize / 2);
    return true;
}

QString THostStandIn::Parameter(const QString &name) const
{
    if (settings_.contains(name))
        return settings_.value(name);
    const bool directoryParameter =
        name == QLatin1String("QuorlinWorkArea") || name == QLatin1String("QuorlinHomeDir");
    if (directoryParameter && !options_.FilesDirectory.isEmpty())
        return QDir(options_.FilesDirectory).absolutePath() + QLatin1Char('/');
    return QString();
}

qint32 THostStandIn::Execute(const QString &program, const QString &parameters)
{
    if (!options_.AllowExecute) {
        Report(QStringLiteral("execute-refused %1").arg(program));
        return 0;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, QProcess::splitCommand(parameters), QString(), &pid))
        pid = 0;
    Report(QStringLiteral("executed %1").arg(pid));
    return static_cast<qint32>(pid);
}

// --- commands ---------------------------------------------------------------------------------

void THostStandIn::RunCommand(const QString &line)
{
    const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    if (words[0] == QLatin1String("exit")) {
        QCoreApplication::exit(0);
        return;
    }
    if (words.size() < 2) {
        Report(QStringLiteral("unknown-command %1").arg(line.trimmed()));
        return;
    }
    const TEntity *target = FindByTitle(words[1], 0);
    if (!target) {
        Report(QStringLiteral("no-program %1").arg(words[1]));
        return;
    }
    const quint32 handle = target->WindowHandle;
    if (words[0] == QLatin1String("quit")) {
        const char serverDown = words.value(2) == QLatin1String("1") ? 1 : 0;
        Send(handle, msgQuit, QByteArray(1, serverDown));
        Report(QStringLiteral("quit-sent %1").arg(Hex(handle)));
    } else if (words[0] == QLatin1String("params")) {
        const QStringList lines = words.mid(2).join(QLatin1Char(' ')).split(QLatin1Char('|'));
        QByteArray text;
        for (const QString &each : lines)
            text += each.toUtf8() + "\r\n";
        Send(handle, msgParams, text);
        Report(QStringLiteral("params-sent %1").arg(Hex(handle)));
    } else {
        Report(QStringLiteral("unknown-command %1").arg(line.trimmed()));
    }
}
