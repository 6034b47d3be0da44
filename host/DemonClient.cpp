// The client's life: construction, command line, host lookup, loading steps, single-instance
// rule and destruction.
#include "host/QuorlinDemon.h"
#include "platform/NamedLock.h"
#include "platform/ProgramFile.h"
#include "platform/Registry.h"
#include "translate/Lingovox2000.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Lower-cases the letters A to Z only, as the host protocol does.
QString AsciiLower(const QString &text)
{
    QString lowered = text;
    for (QChar &c : lowered)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return lowered;
}

QStringList ProgramArguments()
{
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty())
        arguments << QString();
    arguments[0] = ProgramFilePath();
    return arguments;
}

QString ApplicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

TkdbCustomDemon::TkdbCustomDemon(QObject *owner, const QStringList &arguments)
    : QObject(owner), Server(this), SelfEntity(this), arguments_(arguments),
      engine_(std::make_unique<TLingovox2000>(QString()))
{
    if (arguments_.isEmpty())
        arguments_ << QString();
    Server.WindowHandle = FindServerWindow();
    OnGotAMessage = nullptr;
    OnParamsChange = nullptr;
    ReadCommandLine();
}

void TkdbCustomDemon::CreateMessageWindow()
{
    QString error;
    className_ = GetWindowClassName();
    if (!WindowMessages::RegisterWindowClass(className_, &error))
        throw EDocenta(error.isEmpty() ? QStringLiteral("(GetLastErrorString failed)") : error);
    classRegistered_ = true;
    windowHandle_ = WindowMessages::CreateMessageWindow(
        className_, GetWindowName(),
        [this](const TWindowMessage &message) { return WindowProc(message); }, &error);
    if (windowHandle_ == 0) {
        WindowMessages::UnregisterWindowClass(className_);
        classRegistered_ = false;
        throw EDocenta(std::string("Could not create window handle"));
    }
    SelfEntity.WindowHandle = windowHandle_;
    SelfEntity.SetTitle(ApplicationTitle());
    SelfEntity.SetExeName(ProgramFile());
}

TkdbCustomDemon::~TkdbCustomDemon()
{
    pendingReplies_.clear();
    DestroyMessageWindow();
    if (SelfEntity.LockHandle != 0) {
        lock_.reset();
        SelfEntity.LockHandle = 0;
    }
    // The engine writes the language file here when it collects missing keys.
    engine_.reset();
    QCoreApplication::quit();
}

void TkdbCustomDemon::DestroyMessageWindow()
{
    if (windowHandle_ != 0) {
        WindowMessages::DestroyMessageWindow(windowHandle_);
        windowHandle_ = 0;
    }
    if (classRegistered_) {
        WindowMessages::UnregisterWindowClass(className_);
        classRegistered_ = false;
    }
}

bool TkdbCustomDemon::AutoCreateItlFile() const
{
    return engine_->AutoCreate();
}

void TkdbCustomDemon::SetAutoCreateItlFile(bool value)
{
    engine_->SetAutoCreate(value);
}

// --- command line and host lookup -------------------------------------------------------------

void TkdbCustomDemon::ReadCommandLine()
{
    params_.clear();
    for (const QString &argument : arguments_)
        if (!argument.startsWith(QLatin1String(ServerHandleSwitch), Qt::CaseSensitive))
            params_ << argument;
    if (params_.isEmpty())
        params_ << arguments_.value(0);
}

QString TkdbCustomDemon::ParamStr(int index) const
{
    if (index == 0)
        return ProgramFile();
    if (index < 1 || index > ParamCount())
        throw EDocenta(QStringLiteral("Illegal \"ParamStr\" parameter: %1").arg(index));
    return params_[index];
}

QString TkdbCustomDemon::ReadServerSuffix() const
{
    QString suffix;
    TRegistry registry;
    if (registry.OpenKeyReadOnly(QLatin1String(RegistryKey)))
        suffix = registry.ReadString(QLatin1String(RegistryValue));
    if (!suffix.isEmpty() && suffix != QLatin1String("00000000"))
        return suffix;
    const QLatin1String switchText(ServerHandleSwitch);
    for (qsizetype i = 1; i < arguments_.size(); ++i) {
        const QString argument = AsciiLower(arguments_[i]);
        if (argument.startsWith(switchText))
            suffix = argument.mid(switchText.size());
    }
    return suffix;
}

quint32 TkdbCustomDemon::FindServerWindow() const
{
    const QString suffix = ReadServerSuffix();
    return WindowMessages::FindMessageWindow(QLatin1String(ServerClassPrefix) + suffix,
                                             QLatin1String(ServerWindowPrefix) + suffix);
}

// --- loading ----------------------------------------------------------------------------------

void TkdbCustomDemon::Loaded()
{
    ConnectToServer();
    LoadTranslation();
    CheckSingleInstance();
}

void TkdbCustomDemon::ConnectToServer()
{
    if (!useQuorlinServer_)
        return;
    if (Server.WindowHandle == 0)
        throw EDocenta(std::string("Docenta server application is not running"));
    RegisterWithServer();
}

void TkdbCustomDemon::RegisterWithServer()
{
    TDocentaMessageStream message(this);
    message.MsgId = msgRegister;
    SelfEntity.WriteTo(message);
    SendMessageTo(Server, message, nullptr);
}

void TkdbCustomDemon::UnregisterFromServer()
{
    TDocentaMessageStream message(this);
    message.MsgId = msgUnregister;
    SelfEntity.WriteTo(message);
    SendMessageTo(Server, message, nullptr);
}

void TkdbCustomDemon::LoadTranslation()
{
    std::unique_ptr<QIODevice> stream;
    if (useQuorlinServer_) {
        try {
            const QString name =
                ReplaceProgramExtension(GetHostFileName(ProgramFile()), QStringLiteral("itl"));
            stream = GetFileStream(name);
        } catch (const EReadError &) {
            // The host did not answer: the program runs with its keys, as without a file.
        }
    } else {
        auto file = std::make_unique<QFile>(
            languageFile_.isEmpty() ? ReplaceProgramExtension(ProgramFile(), QStringLiteral("itl"))
                                    : languageFile_);
        if (file->open(QIODevice::ReadOnly))
            stream = std::move(file);
    }
    if (stream)
        engine_->LoadDictionary(*stream);
    if (autoTranslate_ && parent())
        engine_->TranslateComponent(parent());
}

void TkdbCustomDemon::CheckSingleInstance()
{
    if (multiStart_)
        return;
    QString lockName = QStringLiteral("DC_") + FileNameOf(ProgramFile());
    lockName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    auto lock = std::make_unique<TNamedLock>(lockName);
    switch (lock->TryAcquire()) {
    case TNamedLock::TResult::Acquired:
        lock_ = std::move(lock);
        SelfEntity.LockHandle = lock_->Handle();
        return;
    case TNamedLock::TResult::Failed:
        // Without a usable lock directory the rule cannot be applied; the program still runs.
        qWarning("Single-instance lock %s: %s", qPrintable(lockName),
                 qPrintable(lock->ErrorString()));
        return;
    case TNamedLock::TResult::HeldElsewhere:
        break;
    }
    if (std::unique_ptr<TEntity> first = FindEntityByTitle(SelfEntity.StoredTitle())) {
        TDocentaMessageStream message(this);
        message.MsgId = msgParams;
        message.Write(ParamsText(params_));
        SendMessageTo(*first, message, nullptr);
    }
    EndProcessNow();
}

void TkdbCustomDemon::EndProcessNow()
{
    // Leave no window files behind for others to trip over; the lock dies with the process.
    DestroyMessageWindow();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

QByteArray TkdbCustomDemon::ParamsText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}

// --- the concrete client ----------------------------------------------------------------------

TkdbDemonClient::TkdbDemonClient(QObject *owner) : TkdbDemonClient(owner, ProgramArguments()) {}

TkdbDemonClient::TkdbDemonClient(QObject *owner, const QStringList &arguments)
    : TkdbCustomDemon(owner, arguments)
{
    CreateMessageWindow();
}

TkdbDemonClient::~TkdbDemonClient()
{
    if (!ServerDown)
        UnregisterFromServer();
}

QString TkdbDemonClient::GetWindowClassName() const
{
    return QLatin1String(WindowClassName);
}

QString TkdbDemonClient::GetWindowName() const
{
    return QString();
}
